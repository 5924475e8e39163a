#pragma once
// A capsule along one of the object's axes (`direction` 0 X, 1 Y, 2 Z);
// `height` runs end to end, caps included.
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  ShapeDesc Describe(const Vector3& scale) const override;
};

// A capsule of the given size and axis under the object's scale: the axis
// scale stretches the height, the larger of the other two the radius.
ShapeDesc ScaledCapsule(float radius, float height, int axis, const Vector3& center, const Vector3& scale);
