#pragma once
// A box of `size` (full extents, in the object's own units) around `center`.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  ShapeDesc Describe(const Vector3& scale) const override;
};
