#pragma once
// What a behaviour learns when its object starts touching another solid
// collider (OnCollisionEnter).
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Collider;

struct Collision {
  // Our velocity minus the other's, taken just before the impact, so its
  // length is how hard the two met (a resting contact gives about zero).
  Vector3 relativeVelocity{0, 0, 0};
  Ref<GameObject> gameObject;  // the other object
  Ref<Collider> collider;      // the other collider
};
