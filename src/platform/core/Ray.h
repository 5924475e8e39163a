#pragma once
// A half-line in world space: cameras make them, physics casts them.
#include "platform/core/Math.h"

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
