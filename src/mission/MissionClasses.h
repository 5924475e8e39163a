#pragma once

// Registers the mission classes, once, at start-up.
void RegisterMissionClasses();
