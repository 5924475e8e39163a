#pragma once

// Registers the animation classes and the readers of clips and controllers, once, at start-up.
void RegisterAnimClasses();
