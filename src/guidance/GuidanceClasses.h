#pragma once

// Registers the trail, arrow and marker classes, once, at start-up.
void RegisterGuidanceClasses();
