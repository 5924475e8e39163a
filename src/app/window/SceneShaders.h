#pragma once
// The scene's shader sources. The shading program comes in variants: plain
// or textured, and made for the number of lights of each kind that reach the
// surface. A software renderer runs every side of every branch and every
// turn of a loop it cannot count, so each variant's loops have fixed counts
// and unroll: a plain surface under one sun and two lamps pays for exactly
// that. Merged scenery, cut fine near the lamps, has its light worked out per
// vertex, leaving only the texture and the tone curve per pixel (plain merged
// scenery has its tone curve per vertex too, and nothing left per pixel);
// what is drawn as it is (moving things, the primitives' own meshes) per pixel.
#include <string>
#include <tuple>

namespace SceneShaders {
struct Variant {
  bool textured = false;
  bool vertexLit = false;  // the light worked out per vertex
  int directional = 0, point = 0, spot = 0;  // lights of each kind, SceneLights::kMaxLights at most
  auto operator<=>(const Variant&) const = default;
};
std::string Vertex(const Variant& v);
std::string Fragment(const Variant& v);
// Writes depth only. Paired with the plain variant's vertex shader, so the
// shading pass after it meets exactly the same depths.
std::string DepthFragment();
}  // namespace SceneShaders
