#pragma once

// Registers the character mover, the follow camera and the fall recovery, once, at start-up.
void RegisterCharacterClasses();
