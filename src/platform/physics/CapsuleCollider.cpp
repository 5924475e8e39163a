/*
 * Fits a capsule to an object's scale: ScaledCapsule does the arithmetic and CapsuleCollider hands
 * it its own fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ShapeDesc ScaledCapsule(float radius, float height, int axis, const Vector3& center, const Vector3& scale) {
  // Clamped because the axis can come from a content field and indexes s below.
  axis = std::clamp(axis, 0, 2);
  Vector3 s = glm::abs(scale);
  float along = s[axis];
  // The modulo picks the other two axes: axis 1 under scale (2, 3, 4) gives 3 along and 4 across,
  // so radius 0.5 becomes 2 and height 2 becomes 6.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Capsule;
  d.axis = axis;
  d.radius = std::abs(radius) * across;
  // A capsule is never shorter than its two caps.
  d.height = std::max(std::abs(height) * along, 2 * d.radius);
  d.center = center * scale;
  return d;
}

ShapeDesc CapsuleCollider::Describe(const Vector3& scale) const {
  return ScaledCapsule(radius, height, direction, center, scale);
}

void RegisterCapsuleCollider() {
  ClassRegistry::Register<CapsuleCollider>("CapsuleCollider", [](ClassBuilder<CapsuleCollider>& c) {
    DescribeColliderFields(c);
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
  });
}
