/*
 * Works out a per-channel exposure factor from a scene's lights, and converts colours between sRGB
 * and linear light both on the CPU and in shader source. ForLights estimates the light falling on
 * a typical floor and returns its reciprocal, so a surface lit by that much comes out at 1.
 */
#include "app/window/SceneExposure.h"

#include <algorithm>
#include <cmath>

namespace SceneExposure {
namespace {
constexpr float kLampShare = 0.8f;  // of the brightest lamp, as on the floor near it
constexpr float kDarkest = 0.05f;   // a scene lit by almost nothing is not blown up
}  // namespace

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToScreen(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }
Vector3 ToLinear(const Color& c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

Vector3 ForLights(const SceneLightSet& set) {
  Vector3 usual = set.ambient;
  Vector3 lamp{0, 0, 0};
  for (const ShadedLight& l : set.lights) {
    if (l.kind == ShadedLight::Kind::Directional) {
      // A light pointing straight down (y = -1) counts in full, one shining upwards not at all.
      usual += l.color * std::max(0.0f, -l.direction.y);  // on a floor
    } else if (l.color.r + l.color.g + l.color.b > lamp.r + lamp.g + lamp.b) {
      lamp = l.color;
    }
  }
  usual += lamp * kLampShare;
  // Ambient 0.2 plus a lamp of 1.0 gives 0.2 + 0.8 = 1, a factor of 1; the floor of kDarkest
  // limits any factor to 20.
  return {1.0f / std::max(usual.r, kDarkest), 1.0f / std::max(usual.g, kDarkest), 1.0f / std::max(usual.b, kDarkest)};
}

// Unlike the CPU version, this ToScreen clamps its input to 0..1. In KeepHue a brightest channel
// of 1.0 rolls off to about 0.93.
const char* const kShaderFunctions = R"(
vec3 ToLinear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
// The curve's power 1 / 2.4 is fitted with square roots, which cost a
// software renderer one instruction each where pow costs a log and an exp;
// it stays within 0.02 of a level of the exact curve.
vec3 ToScreen(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 r2 = sqrt(c), r4 = sqrt(r2), r8 = sqrt(r4);
  vec3 curve = 0.655217 * r2 + 0.687384 * r4 - 0.317949 * r8 - 0.020661 * c - 0.004058;
  return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}
// Above the knee the brightest channel rolls off towards 1 and the others
// keep their share of it, so a bright blue stays blue instead of going cyan.
vec3 KeepHue(vec3 c) {
  const float knee = 0.8;
  float m = max(c.r, max(c.g, c.b));
  if (m <= knee) return c;
  float rolled = knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
  return c * (rolled / m);
}
)";
}  // namespace SceneExposure
