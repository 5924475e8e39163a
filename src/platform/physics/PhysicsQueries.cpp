// Ray casts and other questions game code asks the world.
#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsEngine.h"
#include "platform/physics/SweepFilters.h"

namespace {
// Rays are cut at this length: nothing in the house is farther.
constexpr float kLongestRay = 10000.0f;
// A hit farther than this is cast again, from kRefineSpan before it to kRefineSpan past it: a hit
// at 50 is recast from 49.5 to 50.5. Keep this above kRefineSpan, or the second cast could start
// behind the ray's origin.
constexpr float kRefineFrom = 2.0f;
constexpr float kRefineSpan = 0.5f;

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool t) : ClosestRayResultCallback(from, to), triggers(t) {
    // The subsimplex cast lands on the surface even on long rays.
    m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
  }
  // Replaces the base class's test of collision groups and masks, so those do not limit a ray;
  // objects without an owner are skipped.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!triggers && IsTriggerObject(o)) return false;
    return OwnerObject(o) != nullptr;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Only closer hits are offered, so the last one is the nearest.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  bool triggers;
  // Which part of a compound body was hit; at -1, ColliderAt takes the body's first part.
  int child = -1;
};
}  // namespace

// `hit` is written only when the result is true. The direction may have any length but zero.
bool PhysicsEngine::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  float len = glm::length(ray.direction);
  if (len <= 0 || !(maxDistance > 0)) return false;
  SyncForQuery();
  Vector3 dir = ray.direction / len;
  struct Found {
    float distance;
    Vector3 point, normal;
    Collider* collider;
  };
  // Both ends are distances along the ray, and so is the result: halfway through a cast from 49.5
  // to 50.5 gives 50.
  auto cast = [&](float from, float to) -> std::optional<Found> {
    btVector3 a = ToBt(ray.origin + dir * from), b = ToBt(ray.origin + dir * to);
    RayCallback cb(a, b, hitTriggers);
    world_->rayTest(a, b, cb);
    if (!cb.hasHit()) return std::nullopt;
    ColliderProxy* p = ColliderAt(cb.m_collisionObject, cb.child);
    Collider* c = p ? p->ref.get() : nullptr;
    // A collider that no longer exists makes the whole cast a miss; nothing behind it is looked
    // for.
    if (!c) return std::nullopt;
    Vector3 n = cb.m_hitNormalWorld.length2() > 0 ? FromBt(cb.m_hitNormalWorld.normalized()) : Vector3(0);
    return Found{from + cb.m_closestHitFraction * (to - from), FromBt(cb.m_hitPointWorld), n, c};
  };
  float reach = std::min(maxDistance, kLongestRay);
  std::optional<Found> found = cast(0, reach);
  if (!found) return false;
  // The cast's error grows with its length: a short second cast from just
  // before the hit lands on the surface.
  if (found->distance > kRefineFrom)
    if (auto close = cast(found->distance - kRefineSpan, std::min(found->distance + kRefineSpan, reach))) found = close;
  hit.point = found->point;
  hit.normal = found->normal;
  hit.distance = found->distance;
  hit.collider = Ref<Collider>(found->collider);
  hit.gameObject = Ref<GameObject>(&found->collider->gameObject());
  return true;
}

// Answers from the pairs kept by the latest reports, without a new test, so later moves do not
// show. The lower id goes first, as in the stored keys, so the order of arguments does not matter.
bool PhysicsEngine::Overlapping(const Collider& a, const Collider& b) const {
  PairKey key = a.instanceId() < b.instanceId() ? PairKey{a.instanceId(), b.instanceId()}
                                                : PairKey{b.instanceId(), a.instanceId()};
  return Has(triggerPairs_, key) || Has(contactPairs_, key);
}

bool PhysicsEngine::Sleeping(const Rigidbody& r) const {
  auto it = bodyById_.find(r.instanceId());
  return it != bodyById_.end() && it->second->wanted && it->second->body &&
         it->second->body->getActivationState() == ISLAND_SLEEPING;
}

// On false, `min` and `max` keep their old values.
bool PhysicsEngine::Bounds(const Collider& c, Vector3& min, Vector3& max) {
  SyncForQuery();
  ColliderProxy* p = ProxyOf(c);
  if (!p || !p->shape) return false;
  btVector3 lo, hi;
  p->shape->getAabb(ShapeTransform(WorldPose(c.transform()), p->desc.center), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
  return true;
}
