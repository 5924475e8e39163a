#pragma once
// What the scene renderer draws this frame, worked out without the GPU:
// the visible mesh renderers with their world placement, solid ones first
// and see-through ones after, farthest first so nearer glass lies on top.
#include <glm/mat4x4.hpp>
#include <vector>

#include "app/window/PrimitiveGeometry.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

class Texture;
class Transform;

// An axis-aligned box in the world; empty until a point is added.
struct Bounds {
  Vector3 min{1e30f}, max{-1e30f};
  bool empty() const { return min.x > max.x; }
  void Add(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Bounds& b) {
    if (b.empty()) return;
    Add(b.min);
    Add(b.max);
  }
  Vector3 centre() const { return (min + max) * 0.5f; }
};

// How one material slot of a renderer looks: its colour (or the renderer's
// tint), glow and texture.
struct SurfaceLook {
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  const Texture* texture = nullptr;
  bool operator==(const SurfaceLook&) const = default;
};

struct DrawItem {
  MeshRenderer* renderer = nullptr;  // valid for this frame only
  glm::mat4 model{1.0f};
  Bounds bounds;       // of the mesh in the world
  float distance = 0;  // from the eye
  bool seeThrough = false;
  MeshDetail detail = MeshDetail::Fine;  // by its size in the world
};

// One draw of a mesh part with the material of a slot.
struct DrawPass {
  int part = 0;
  int slot = 0;
  bool operator==(const DrawPass&) const = default;
};

namespace DrawList {
// The object's placement in the world through every parent (position,
// rotation and scale of each level).
glm::mat4 WorldMatrix(const Transform& t);
// Renderers that are enabled, on objects active in the hierarchy.
std::vector<DrawItem> Collect(const Vector3& eye);
// Solid first, nearest first; then see-through, farthest first.
void Sort(std::vector<DrawItem>& items);
// Part i takes slot i; extra slots draw over the last part again, and parts
// beyond the slots take the last slot.
std::vector<DrawPass> Passes(int parts, int slots);
SurfaceLook LookOf(const MeshRenderer& r, int slot);
// The box around a primitive mesh placed by `model`.
Bounds MeshBounds(PrimitiveMesh mesh, const glm::mat4& model);
}  // namespace DrawList
