#pragma once
// The scene is shaded in linear light: material and light colours are sRGB
// as designers write them and become linear before any light is added; the
// shader converts the result to the screen once, at the end.
//
// Exposure and white balance are chosen per frame from the lights so that a
// surface under the scene's usual light (the ambient, the directional lights
// on a floor, and most of the brightest lamp) shows its material's colour
// exactly: a blue carpet reads #8FB8DE, not a washed-out cyan, and warm lamps
// do not turn it grey. Brighter spots are compressed by their brightest
// channel, which keeps their hue.
#include "app/window/SceneLights.h"
#include "platform/core/Math.h"

namespace SceneExposure {
// One sRGB channel (0..1) to linear light and back.
float ToLinear(float c);
float ToScreen(float c);
Vector3 ToLinear(const Color& c);
// The per-channel factor on the light for this set of lights.
Vector3 ForLights(const SceneLightSet& set);
// The shader's functions for the same conversions and the hue-keeping
// shoulder; pasted into the fragment shader before main().
extern const char* const kShaderFunctions;
}  // namespace SceneExposure
