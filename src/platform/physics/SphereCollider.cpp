/*
 * Describes a scaled ball for the physics world and registers the collider's fields by name.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

ShapeDesc SphereCollider::Describe(const Vector3& scale) const {
  Vector3 s = glm::abs(scale);
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Sphere;
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  // Uses the signed scale, so mirroring an object also mirrors its offset.
  d.center = center * scale;
  return d;
}

void RegisterSphereCollider() {
  ClassRegistry::Register<SphereCollider>("SphereCollider", [](ClassBuilder<SphereCollider>& c) {
    DescribeColliderFields(c);
    c.Field("radius", &SphereCollider::radius);
  });
}
