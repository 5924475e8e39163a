#pragma once

// Registers the level classes, once, at start-up.
void RegisterLevelClasses();
