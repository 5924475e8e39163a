/*
 * Turns the scene's Light objects into plain records in linear light and picks which of them shade
 * a given box. Collect takes a sorted snapshot, and Reaching walks it front to back, so the sort
 * order decides which lights survive its cap. LampPositions queries the world afresh and shares
 * nothing with that snapshot.
 */
#include "app/window/SceneLights.h"

#include <algorithm>
#include <cmath>

#include "app/window/SceneExposure.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace SceneLights {

SceneLightSet Collect() {
  SceneLightSet set;
  for (Light* l : World::FindObjectsOfType<Light>()) {
    if (!l->lit() || l->intensity <= 0) continue;
    ShadedLight s;
    s.kind = l->type == LightType::Directional ? ShadedLight::Kind::Directional
             : l->type == LightType::Spot      ? ShadedLight::Kind::Spot
                                               : ShadedLight::Kind::Point;
    s.position = l->transform().position();
    s.direction = l->transform().forward();
    s.color = SceneExposure::ToLinear(l->color) * l->intensity;
    // The renderer sends 1 / range squared to the shader, so a zero range must not get through.
    s.range = std::max(l->range, 0.001f);
    // spotAngle is the full cone in degrees: 60 gives cos 30°, about 0.866.
    s.cosHalfAngle = std::cos(0.5f * l->spotAngle * Math::Deg2Rad);
    set.lights.push_back(s);
  }
  if (set.lights.empty()) {
    ShadedLight fill;
    fill.direction = glm::normalize(Vector3(0.3f, -1.0f, 0.6f));
    fill.color = {0.8f, 0.8f, 0.78f};
    set.lights.push_back(fill);
  }
  // Directional lights light everything; then the brightest points.
  std::stable_sort(set.lights.begin(), set.lights.end(), [](const ShadedLight& a, const ShadedLight& b) {
    const bool ad = a.kind == ShadedLight::Kind::Directional, bd = b.kind == ShadedLight::Kind::Directional;
    if (ad != bd) return ad;
    return a.color.r + a.color.g + a.color.b > b.color.r + b.color.g + b.color.b;
  });
  return set;
}

std::vector<const ShadedLight*> Reaching(const SceneLightSet& set, const Bounds& box, int most) {
  std::vector<const ShadedLight*> out;
  for (const ShadedLight& l : set.lights) {
    if (static_cast<int>(out.size()) >= most) break;
    if (l.kind != ShadedLight::Kind::Directional) {
      // A lamp inside the box clamps to itself, so its distance is 0 and it is kept.
      const Vector3 nearest = glm::clamp(l.position, box.min, box.max);
      const Vector3 d = nearest - l.position;
      if (glm::dot(d, d) >= l.range * l.range) continue;
    }
    // Points into set.lights, so the result is valid only while that vector lives unchanged.
    out.push_back(&l);
  }
  return out;
}

std::vector<Vector3> LampPositions() {
  std::vector<Vector3> out;
  // Tests the raw range, which Collect would raise to 0.001.
  for (Light* l : World::FindObjectsOfType<Light>())
    if (l->type != LightType::Directional && l->range > 0) out.push_back(l->transform().position());
  return out;
}

}  // namespace SceneLights
