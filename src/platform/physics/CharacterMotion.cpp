// The character body's moves: capsule sweeps that stop short of what is in
// the way and slide along it, a step up before walking and a step down after,
// so stairs and small sills are climbed and she keeps to the floor.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsEngine.h"
#include "platform/physics/SweepFilters.h"

namespace {
constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kGrazing = 0.02f;
constexpr float kHeadOn = 0.77f;  // cosine: within 40 degrees of straight into it
constexpr int kRoundingSteps = 6;

// How far to go along `motion` when a sweep hit at `fraction` with normal n:
// stop short so that the gap to the surface, not along the path, is the skin.
float Travel(const btVector3& motion, float fraction, const btVector3& n, float skin) {
  float len = motion.length();
  float facing = std::max(-n.dot(motion) / len, 0.2f);
  return std::max(fraction * len - skin / facing, 0.0f);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* s, const GameObject* g, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s), selfObject(g), direction(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfObject);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching something we move away from or along (within a degree or so)
    // is no obstacle.
    if (n.dot(direction) >= -kGrazing * direction.length()) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* self;
  const GameObject* selfObject;
  btVector3 direction;
};

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  PushOutCallback(const btCollisionObject* s, const GameObject* g) : self(s), selfObject(g) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return BlocksCharacter(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, selfObject);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The normal points from the second object to the first.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const btCollisionObject* self;
  const GameObject* selfObject;
  float deepest = -0.0005f;  // overlaps shallower than this are left alone
  btVector3 push{0, 0, 0};
};
}  // namespace

ColliderProxy* PhysicsEngine::ProxyOf(const Collider& c) const {
  auto it = colliderById_.find(c.instanceId());
  return it == colliderById_.end() ? nullptr : it->second;
}

bool PhysicsEngine::Sweep(ColliderProxy& self, const btConvexShape& shape, const btVector3& from, const btVector3& to,
                          float& fraction, btVector3& normal, btVector3& point) {
  if ((to - from).length2() < 1e-12f) return false;
  SweepCallback cb(self.object.get(), &self.ref->gameObject(), from, to);
  world_->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  normal = cb.m_hitNormalWorld.length2() > 0 ? cb.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
  point = cb.m_hitPointWorld;
  return true;
}

btVector3 PhysicsEngine::Depenetrate(ColliderProxy& self, btVector3 at) {
  for (int i = 0; i < kPushOutIterations; ++i) {
    self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    PushOutCallback cb(self.object.get(), &self.ref->gameObject());
    world_->contactTest(self.object.get(), cb);
    if (cb.push.length2() == 0) break;
    at += cb.push * (-cb.deepest + 0.001f);
  }
  return at;
}

int PhysicsEngine::MoveCharacter(CharacterBody& cb, const Vector3& delta) {
  // Scenery moved by code since the last step is met where it stood then.
  SyncStructure();
  ColliderProxy* self = ProxyOf(cb);
  if (!self || !self->object || !self->wanted) return CollidedNone;
  const auto& shape = static_cast<const btConvexShape&>(*self->shape);
  Transform& tr = cb.transform();
  Pose pose = WorldPose(tr);
  Vector3 offset = pose.rotation * self->desc.center;
  const float skin = std::max(cb.skinWidth, 0.001f);
  const float cosSlope = std::cos(std::clamp(cb.slopeLimit, 0.0f, 90.0f) * Math::Deg2Rad);
  const float stepOffset = std::max(cb.stepOffset, 0.0f);
  const float radius = self->desc.radius;
  const float halfHeight = self->desc.height * 0.5f;
  const btVector3 up(0, 1, 0);
  const btVector3 horizontal(delta.x, 0, delta.z);
  const float rise = std::max(delta.y, 0.0f);
  const float fall = std::max(-delta.y, 0.0f);

  CharacterBody::LastMove ask;
  ask.valid = true;
  ask.layout = layout_;
  ask.from = pose.position;
  ask.rotation = pose.rotation;
  ask.delta = delta;
  ask.grounded = cb.grounded_;
  ask.radius = radius;
  ask.height = self->desc.height;
  ask.center = self->desc.center;
  ask.stepOffset = cb.stepOffset;
  ask.slopeLimit = cb.slopeLimit;
  ask.skinWidth = cb.skinWidth;
  ask.cornerRounding = cb.cornerRounding;
  if (ask.Repeats(cb.lastMove_)) {
    Finish(cb, *self, pose, cb.lastMove_.to, cb.lastMove_.flags, cb.lastMove_.groundedAfter);
    return cb.lastMove_.flags;
  }

  const btVector3 start = Depenetrate(*self, ToBt(pose.position + offset));
  const float startFeet = start.y() - halfHeight;

  struct Outcome {
    btVector3 pos;
    int flags = CollidedNone;
    bool grounded = false;
    bool tooHigh = false;  // the step landed on something taller than a step
  };
  const float rounding = std::max(cb.cornerRounding, 0.0f);
  const btVector3 heading = horizontal.length2() > 1e-12f ? horizontal.normalized() : btVector3(0, 0, 0);
  // The shortest shift along the face met (its normal `face`), of at most
  // `most`, after which the way ahead is clear: the shift itself and a
  // radius of the way on from there are free. 0 when none clears it.
  auto roundCorner = [&](const btVector3& at, const btVector3& face, const btVector3& ahead, float most,
                         btVector3& side) {
    const btVector3 right = btVector3(0, 1, 0).cross(face).normalized();  // along the face
    float fraction = 0;
    btVector3 n, hitPoint;
    for (int k = 1; k <= kRoundingSteps; ++k) {
      const float d = most * static_cast<float>(k) / kRoundingSteps;
      for (const btVector3& s : {right, -right}) {
        const btVector3 shifted = at + s * d;
        if (Sweep(*self, shape, at, shifted, fraction, n, hitPoint)) continue;
        if (Sweep(*self, shape, shifted, shifted + ahead * radius, fraction, n, hitPoint)) continue;
        side = s;
        return d;
      }
    }
    return 0.0f;
  };
  auto attempt = [&](float stepUp) {
    Outcome o{start};
    btVector3& pos = o.pos;
    float fraction = 0;
    btVector3 n, hitPoint;

    // 1. Up: the rise asked for, plus a step's height.
    float climbed = 0;
    if (rise + stepUp > 0) {
      float want = rise + stepUp;
      climbed = want;
      if (Sweep(*self, shape, pos, pos + up * want, fraction, n, hitPoint)) {
        climbed = Travel(up * want, fraction, n, skin);
        if (climbed < rise) o.flags |= CollidedAbove;
      }
      pos += up * climbed;
    }
    float stepped = std::max(climbed - rise, 0.0f);  // to be taken back down

    // 2. Across, sliding along what is in the way.
    btVector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
      if (!Sweep(*self, shape, pos, pos + remaining, fraction, n, hitPoint)) {
        pos += remaining;
        break;
      }
      o.flags |= CollidedSides;
      btVector3 moved = remaining.normalized() * Travel(remaining, fraction, n, skin);
      pos += moved;
      remaining -= moved;
      // Only ground under her feet is walked up; a slanted touch higher up
      // is the rounded edge of something tall.
      bool underFoot = hitPoint.y() - (pos.y() - halfHeight) <= radius * (1 - cosSlope) + 0.01f;
      btVector3 plane = n;
      if (n.y() < cosSlope || !underFoot) {
        // A wall (or too steep a slope): slide sideways, never up it.
        plane = btVector3(n.x(), 0, n.z());
        if (plane.length2() < 1e-8f) break;
        plane.normalize();
      }
      float into = remaining.dot(plane);
      if (into < 0) remaining -= plane * into;
      // Nearly head-on into an edge that is only a little in the way (a
      // door frame, the end of a counter): step round it instead of
      // stopping, as a player steering past it means.
      if (rounding > 0 && -plane.dot(heading) > kHeadOn && plane.y() == 0) {
        btVector3 side;
        if (const float shift = roundCorner(pos, plane, heading, radius + skin + rounding, side); shift > 0) {
          // At walking pace, never farther than the shift found clear.
          pos += side * std::min(shift, horizontal.length());
          break;
        }
      }
    }

    // 3. Down: the fall asked for, the step taken back, and when she was on
    // the ground a step more to keep her on it going down stairs.
    float down = stepped + fall;
    float snap = cb.grounded_ && delta.y <= 0 ? stepOffset : 0.0f;
    if (down + snap <= 0) return o;
    float reach = down + snap;
    if (!Sweep(*self, shape, pos, pos - up * reach, fraction, n, hitPoint)) {
      pos -= up * down;
      return o;
    }
    float dist = Travel(-up * reach, fraction, n, skin);
    bool walkable = n.y() >= cosSlope;
    // The edge of a step she could climb holds her as well as a floor.
    bool stepEdge = hitPoint.y() - startFeet <= stepOffset + 0.01f;
    o.tooHigh = stepped > 0 && !walkable && !stepEdge;
    if (delta.y <= 0 && (walkable || stepEdge)) {
      o.grounded = true;
      o.flags |= CollidedBelow;
      pos -= up * dist;
    } else {
      pos -= up * std::min(dist, down);
    }
    return o;
  };

  bool walking = horizontal.length2() > 1e-12f;
  Outcome result = attempt(walking && cb.grounded_ ? stepOffset : 0.0f);
  // Stepping up only to land on the shoulder of something tall: walk on
  // the level instead, where it is a wall.
  if (result.tooHigh) result = attempt(0.0f);

  ask.to = FromBt(result.pos);
  ask.flags = result.flags;
  ask.groundedAfter = result.grounded;
  // Kept only where the move ended where it began: only then is the same
  // move asked for again from the same place.
  ask.valid = Finish(cb, *self, pose, ask.to, result.flags, result.grounded).position == pose.position;
  cb.lastMove_ = ask;
  return result.flags;
}

Pose PhysicsEngine::Finish(CharacterBody& cb, ColliderProxy& self, const Pose& from, const Vector3& centre, int flags,
                           bool grounded) {
  Transform& tr = cb.transform();
  tr.SetPosition(centre - from.rotation * self.desc.center);
  Pose now = WorldPose(tr);
  btTransform t = ShapeTransform(now, self.desc.center);
  self.object->setWorldTransform(t);
  self.object->setInterpolationWorldTransform(t);
  world_->updateSingleAabb(self.object.get());
  self.pose = now;

  cb.grounded_ = grounded;
  cb.flags_ = flags;
  cb.velocity_ = Time::deltaTime > 0 ? (now.position - from.position) / Time::deltaTime : Vector3(0);
  return now;
}
