#pragma once
// What the scene renderer draws this frame, worked out without the GPU:
// the visible mesh renderers with their world placement, solid ones first
// and see-through ones after, farthest first so nearer glass lies on top.
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Math.h"

class MeshRenderer;
class Transform;

struct DrawItem {
  MeshRenderer* renderer = nullptr;  // valid for this frame only
  glm::mat4 model{1.0f};
  float distance = 0;  // from the eye
  bool seeThrough = false;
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
// Part i takes slot i; extra slots draw over the last part again, and parts
// beyond the slots take the last slot.
std::vector<DrawPass> Passes(int parts, int slots);
}  // namespace DrawList
