#pragma once
// The lights the scene is shaded with this frame: the enabled lights on
// active objects, directional first, then brightest first. A scene without
// any light still shows its shapes: it gets a soft light from above and
// behind the viewer. Each surface is shaded by the few of them that reach it.
#include <vector>

#include "app/window/DrawList.h"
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
constexpr int kMaxLights = 8;  // what the shader takes for one surface
SceneLightSet Collect();
// The lights that reach a box: every directional light, and the point and
// spot lights whose range touches it, in the set's order, at most `most`.
// A light out of range adds nothing to a surface, so leaving it out changes
// nothing but the cost.
std::vector<const ShadedLight*> Reaching(const SceneLightSet& set, const Bounds& box, int most = kMaxLights);
// Where every lamp of the scene stands (point or spot, lit or not, as a
// switch may turn it on).
std::vector<Vector3> LampPositions();
}  // namespace SceneLights
