#pragma once

// Registers the camera, light, renderer and probe classes and the readers of materials and textures, once, at start-up.
void RegisterRenderClasses();
