#pragma once
// Queries of the physics world that game code makes.
#include <cstdint>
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

// A number that stays the same while no collider or body moves, changes shape,
// changes parent or signs in or out: a ray cast again before it changes finds
// what it found before, so its caller may keep that.
uint64_t LayoutVersion();

Vector3 Gravity();
void SetGravity(const Vector3& g);
}  // namespace Physics
