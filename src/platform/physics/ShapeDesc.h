#pragma once
// The solid a collider stands for, already scaled into world units. Colliders
// describe themselves with it so they need not know the physics library.
#include "platform/core/Math.h"

struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Cone };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere, capsule, cylinder, cone
  float height = 1.0f;                    // capsule (end to end), cylinder, cone
  int axis = 1;                           // 0 X, 1 Y, 2 Z for capsule, cylinder, cone
  Vector3 center{0, 0, 0};                // offset from the object, in its rotated frame

  bool operator==(const ShapeDesc& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && height == o.height &&
           axis == o.axis && center == o.center;
  }
  bool operator!=(const ShapeDesc& o) const { return !(*this == o); }
};
