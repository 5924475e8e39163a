#pragma once

// Registers the steering and camera classes, once, at start-up.
void RegisterControlClasses();
