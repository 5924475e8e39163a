/*
 * Picks a solid by mesh name and sizes it from the object's scale, falling back to a box for
 * unknown names.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"

namespace {
constexpr float kPlaneThickness = 0.02f;
}

ShapeDesc MeshCollider::Describe(const Vector3& scale) const {
  Vector3 s = glm::abs(scale);
  float across = std::max(s.x, s.z);
  ShapeDesc d;
  d.center = center * scale;
  if (mesh == "sphere") {
    d.kind = ShapeDesc::Kind::Sphere;
    // A sphere cannot stretch, so the largest axis decides: scale (1, 2, 3) gives radius 1.5.
    d.radius = 0.5f * std::max({s.x, s.y, s.z});
  } else if (mesh == "cylinder" || mesh == "cone") {
    d.kind = mesh == "cone" ? ShapeDesc::Kind::Cone : ShapeDesc::Kind::Cylinder;
    d.radius = 0.5f * across;
    // At y scale 3 a cylinder is 6 high and a cone 3.
    d.height = (mesh == "cone" ? 1.0f : 2.0f) * s.y;
  } else if (mesh == "capsule") {
    d = ScaledCapsule(0.5f, 2.0f, 1, center, scale);
  } else if (mesh == "plane") {
    d.kind = ShapeDesc::Kind::Box;
    d.halfExtents = {5.0f * s.x, kPlaneThickness * 0.5f, 5.0f * s.z};
    // Lowering the slab by half its thickness, 0.01, puts its top face at the scaled center's
    // height.
    d.center.y -= kPlaneThickness * 0.5f;
  } else {
    // Describe runs again when the transform changes, so the last unknown name is remembered to
    // keep the log from repeating it.
    if (mesh != "box" && reportedMesh_ != mesh) {
      reportedMesh_ = mesh;
      Debug::LogError("MeshCollider on " + gameObject().path() + ": unknown mesh '" + mesh + "', using a box");
    }
    d.kind = ShapeDesc::Kind::Box;
    d.halfExtents = s * 0.5f;
  }
  return d;
}

void RegisterMeshCollider() {
  ClassRegistry::Register<MeshCollider>("MeshCollider", [](ClassBuilder<MeshCollider>& c) {
    DescribeColliderFields(c);
    c.Field("mesh", &MeshCollider::mesh);
  });
}
