#pragma once

// Registers the classes of the unattended demo scene, once, at start-up.
void RegisterDemoClasses();
