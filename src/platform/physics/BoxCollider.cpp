/*
 * Scales a box's size and center into a shape description and registers its fields.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <nlohmann/json.hpp>

ShapeDesc BoxCollider::Describe(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Box;
  // A mirrored axis still gives a positive half extent: size 2 at scale -3 makes 3.
  d.halfExtents = glm::abs(size * scale) * 0.5f;
  d.center = center * scale;
  return d;
}

void RegisterBoxCollider() {
  ClassRegistry::Register<BoxCollider>("BoxCollider", [](ClassBuilder<BoxCollider>& c) {
    DescribeColliderFields(c);
    c.Field("size", &BoxCollider::size);
  });
}
