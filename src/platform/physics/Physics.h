#pragma once
// Queries of the physics world that game code makes.
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"

class Collider;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
};

namespace Physics {
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest collider along the ray within maxDistance. Trigger volumes are
// passed through unless hitTriggers is set.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, bool hitTriggers = false);
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity);

Vector3 Gravity();
void SetGravity(const Vector3& g);
}  // namespace Physics
