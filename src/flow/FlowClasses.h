#pragma once

// Registers the menu, splash, level-loading and settings classes, once, at start-up.
void RegisterFlowClasses();
