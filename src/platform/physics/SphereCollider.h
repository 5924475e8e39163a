#pragma once
// A ball around `center`; the largest axis of the object's scale sizes it.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ShapeDesc Describe(const Vector3& scale) const override;
};
