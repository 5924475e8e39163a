#pragma once
// The solid of one of the house's primitive meshes, by name, at the sizes the
// primitives are modelled at (object units):
//   box       1 x 1 x 1
//   sphere    diameter 1
//   cylinder  diameter 1, height 2 (along Y)
//   capsule   diameter 1, height 2 (along Y)
//   cone      diameter 1, height 1 (along Y)
//   plane     10 x 10 in X and Z, a thin slab whose top is at the object
// An unknown name is reported once and stands in as a box.
#include <string>

#include "platform/physics/Collider.h"

class MeshCollider : public Collider {
 public:
  std::string mesh = "box";
  ShapeDesc Describe(const Vector3& scale) const override;

 private:
  mutable std::string reportedMesh_;  // the unknown name already reported
};
