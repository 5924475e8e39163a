#pragma once
// The lights the scene is shaded with this frame: the enabled lights on
// active objects, brightest first, up to what the shader takes. A scene
// without any light still shows its shapes: it gets a soft light from above
// and behind the viewer.
#include <vector>

#include "platform/core/Math.h"

struct ShadedLight {
  enum class Kind { Directional, Point, Spot };
  Kind kind = Kind::Directional;
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};  // where the light travels (directional and spot)
  Vector3 color{1, 1, 1};      // colour times intensity
  float range = 10;
  float cosHalfAngle = 0;  // spot only
};

struct SceneLightSet {
  Vector3 ambient{0.3f, 0.3f, 0.32f};
  std::vector<ShadedLight> lights;
};

namespace SceneLights {
constexpr int kMaxLights = 8;
SceneLightSet Collect();
}  // namespace SceneLights
