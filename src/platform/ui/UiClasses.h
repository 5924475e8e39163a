#pragma once

// Registers the canvas and its elements, once, at start-up.
void RegisterUiClasses();
