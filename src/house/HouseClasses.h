#pragma once

// Registers the house's classes and its scene check, once, at start-up.
void RegisterHouseClasses();
