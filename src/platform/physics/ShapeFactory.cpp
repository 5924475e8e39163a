/*
 * Turns a collider's description into the matching Bullet shape, which the caller then owns. Sizes
 * below the minimum are raised first, and for capsules, cylinders and cones the axis selects the X
 * or Z class, with Y as the default.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>

namespace {
// Zero-sized solids upset the solver; a millimetre is as flat as we go.
constexpr float kMinSize = 0.001f;

// Puts `along` on the chosen axis and `across` on the other two; `axis` indexes the vector, so it
// must be 0, 1 or 2.
btVector3 AxisVector(int axis, float along, float across) {
  btVector3 v(across, across, across);
  v[axis] = along;
  return v;
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
  float r = std::max(d.radius, kMinSize);
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      Vector3 h = glm::max(d.halfExtents, Vector3(kMinSize));
      return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(r);
    case ShapeDesc::Kind::Capsule: {
      // Bullet wants the distance between the cap centres, but the description gives the height
      // end to end: height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which
      // is a ball.
      float middle = std::max(d.height - 2 * r, 0.0f);
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, middle);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, middle);
      return std::make_unique<btCapsuleShape>(r, middle);
    }
    case ShapeDesc::Kind::Cylinder: {
      // Cylinders take half extents, while the cone below takes its full height.
      btVector3 half = AxisVector(d.axis, std::max(d.height * 0.5f, kMinSize), r);
      if (d.axis == 0) return std::make_unique<btCylinderShapeX>(half);
      if (d.axis == 2) return std::make_unique<btCylinderShapeZ>(half);
      return std::make_unique<btCylinderShape>(half);
    }
    case ShapeDesc::Kind::Cone: {
      float h = std::max(d.height, kMinSize);
      std::unique_ptr<btConeShape> cone;
      if (d.axis == 0) cone = std::make_unique<btConeShapeX>(r, h);
      else if (d.axis == 2) cone = std::make_unique<btConeShapeZ>(r, h);
      else cone = std::make_unique<btConeShape>(r, h);
      // A cone's margin lies outside it; keep it thin so the tip stays put.
      cone->setMargin(0.005f);
      return cone;
    }
  }
  // Reached only when `kind` holds none of the listed values.
  return std::make_unique<btSphereShape>(r);
}
