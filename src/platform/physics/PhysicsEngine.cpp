#include "platform/physics/PhysicsEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/SweepFilters.h"

namespace {
int MaskFor(int group) {
  switch (group) {
    case kGroupStatic: return kGroupBody | kGroupBodyTrigger;
    case kGroupTrigger: return kGroupBody | kGroupCharacter | kGroupBodyTrigger;
    // The character finds scenery with its own sweeps.
    case kGroupCharacter: return kGroupBody | kGroupTrigger | kGroupBodyTrigger | kGroupCharacter;
    default: return kGroupAll;
  }
}

// Per-second drag as the library's damping fraction.
float Damping(float perSecond) { return std::clamp(1.0f - std::exp(-std::max(perSecond, 0.0f)), 0.0f, 1.0f); }

constexpr float kMinMass = 0.001f;

// Which transforms a collider hangs under, as one number.
uint64_t Lineage(const Transform& t) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* a = t.parent(); a; a = a->parent())
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(a))) * 1099511628211ull;
  return h;
}

// Trigger volumes work out their overlaps themselves (PhysicsReports.cpp),
// so the library keeps no contact points for them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Nothing awake on either side: the library would skip it too, only later.
  if (!a->isActive() && !b->isActive()) return;
  if (IsTriggerObject(a) || IsTriggerObject(b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

bool TriggerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return IsTriggerObject(a) || IsTriggerObject(b) || btCollisionDispatcher::needsCollision(a, b);
}

void RestingWorld::internalSingleStepSimulation(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    const btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject() && body->isActive()) {
      btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
      return;
    }
  }
  // Every body asleep: nothing to integrate or solve. Find what the moving
  // kinematic things (the character, doors) touch, and simulate properly
  // once they wake a body.
  performDiscreteCollisionDetection();
  bool woke = false;
  for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
    btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* a = const_cast<btCollisionObject*>(m->getBody0());
    auto* b = const_cast<btCollisionObject*>(m->getBody1());
    for (auto [mover, other] : {std::pair{a, b}, std::pair{b, a}})
      if (mover->isKinematicObject() && mover->isActive() && mover->hasContactResponse() &&
          !other->isStaticOrKinematicObject() && other->hasContactResponse() && !other->isActive()) {
        other->activate();
        woke = true;
      }
  }
  if (woke) btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
}

void RestingWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

PhysicsEngine::PhysicsEngine()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      ghostPairs_(std::make_unique<btGhostPairCallback>()),
      world_(std::make_unique<RestingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Scenery only moves when we move it, and then we update it ourselves.
  world_->setForceUpdateAllAabbs(false);
  dispatcher_->setNearCallback(NearCallback);
}

PhysicsEngine::~PhysicsEngine() {
  // Components that outlive the engine (at the program's end) let go of it.
  for (auto& b : bodies_) {
    if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    RemoveFromWorld(*b);
  }
  for (auto& c : colliders_) {
    if (c->collider) c->collider->proxy_ = nullptr;
    RemoveFromWorld(*c);
  }
}

void TriggerGhost::addOverlappingObjectInternal(btBroadphaseProxy* other, btBroadphaseProxy* self) {
  btGhostObject::addOverlappingObjectInternal(other, self);
  proxy.engine->Occupied(proxy);
}

void PhysicsEngine::Occupied(ColliderProxy& trigger) {
  if (trigger.occupied) return;
  trigger.occupied = true;
  occupied_.push_back(&trigger);
}

void PhysicsEngine::Queue(ColliderProxy& p) {
  if (p.queued) return;
  p.queued = true;
  dirtyColliders_.push_back(&p);
}

void PhysicsEngine::Queue(BodyProxy& b) {
  if (b.queued) return;
  b.queued = true;
  dirtyBodies_.push_back(&b);
}

void PhysicsEngine::List(BodyProxy& b) {
  if (b.listed) return;
  b.listed = true;
  listed_.push_back(&b);
}

void PhysicsEngine::Orphan(ColliderProxy& p) {
  p.collider = nullptr;
  p.wanted = false;
  p.watching = false;  // the transform goes with it
  p.engine->dropPending_ = true;
}

void PhysicsEngine::Orphan(BodyProxy& b) {
  b.rigidbody = nullptr;
  b.wanted = false;
  b.watching = false;
  b.engine->dropPending_ = true;
}

void PhysicsEngine::Register(ColliderProxy& p) { onTransform_[p.transform].colliders.push_back(&p); }
void PhysicsEngine::Register(BodyProxy& b) { onTransform_[b.transform].bodies.push_back(&b); }

void PhysicsEngine::Unregister(ColliderProxy& p) { Unregister(p, &OnTransform::colliders); }
void PhysicsEngine::Unregister(BodyProxy& b) { Unregister(b, &OnTransform::bodies); }

template <class Proxy>
void PhysicsEngine::Unregister(Proxy& p, std::vector<Proxy*> OnTransform::*list) {
  auto it = onTransform_.find(p.transform);
  if (it == onTransform_.end()) return;
  std::erase(it->second.*list, &p);
  if (it->second.colliders.empty() && it->second.bodies.empty()) onTransform_.erase(it);
}

namespace {
// Only while the component lives: a proxy orphaned by its destruction leaves
// the transform, which goes with it, alone.
template <class Proxy>
void SetWatching(Proxy& p, bool on, bool alive) {
  if (p.watching == on || !alive) return;
  p.watching = on;
  if (on)
    p.transform->Watch();
  else
    p.transform->Unwatch();
}
}  // namespace

void PhysicsEngine::Watch(ColliderProxy& p, bool on) { SetWatching(p, on, p.collider != nullptr); }
void PhysicsEngine::Watch(BodyProxy& b, bool on) { SetWatching(b, on, b.rigidbody != nullptr); }

void PhysicsEngine::Restructure(const Transform* t) {
  auto it = onTransform_.find(t);
  if (it == onTransform_.end()) return;
  for (ColliderProxy* p : it->second.colliders) {
    p->restructure = true;
    Queue(*p);
  }
  for (BodyProxy* b : it->second.bodies) Queue(*b);
}

void PhysicsEngine::Add(Collider& c) {
  if (ColliderProxy* known = c.proxy_) {
    known->wanted = true;
    Watch(*known, true);
    Restructure(known->transform);
    return;
  }
  auto p = std::make_unique<ColliderProxy>();
  p->ref = Ref<Collider>(&c);
  p->collider = &c;
  p->transform = &c.transform();
  p->engine = this;
  p->id = c.instanceId();
  p->trigger = c.isTrigger;
  p->character = c.IsCharacter();
  c.proxy_ = p.get();
  colliderById_[p->id] = p.get();
  Register(*p);
  Watch(*p, true);
  Restructure(p->transform);
  colliders_.push_back(std::move(p));
}

void PhysicsEngine::Remove(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  p->wanted = false;
  Watch(*p, false);
  Restructure(p->transform);
  dropPending_ = true;
}

void PhysicsEngine::Add(Rigidbody& r) {
  if (BodyProxy* known = r.proxy_) {
    known->wanted = true;
    Watch(*known, true);
    Restructure(known->transform);
    return;
  }
  auto b = std::make_unique<BodyProxy>();
  b->ref = Ref<Rigidbody>(&r);
  b->rigidbody = &r;
  b->transform = &r.transform();
  b->engine = this;
  b->id = r.instanceId();
  b->objectId = r.gameObject().instanceId();
  r.proxy_ = b.get();
  bodyById_[b->id] = b.get();
  // A second body on one object is ignored, as the object can only have one pose.
  bodyByObject_.emplace(b->objectId, b.get());
  Register(*b);
  Watch(*b, true);
  Restructure(b->transform);
  bodies_.push_back(std::move(b));
}

void PhysicsEngine::Remove(Rigidbody& r) {
  BodyProxy* b = r.proxy_;
  if (!b) return;
  b->wanted = false;
  Watch(*b, false);
  Restructure(b->transform);
  dropPending_ = true;
}

void PhysicsEngine::ForgetObject(GameObject& g) {
  for (auto& c : g.components()) {
    if (auto it = colliderById_.find(c->instanceId()); it != colliderById_.end()) {
      it->second->wanted = false;
      Watch(*it->second, false);
    }
    if (auto it = bodyById_.find(c->instanceId()); it != bodyById_.end()) {
      it->second->wanted = false;
      Watch(*it->second, false);
    }
  }
  dropPending_ = true;
}

void PhysicsEngine::Purge() {
  DropDead();
  std::erase_if(triggerPairs_, [](const auto& kv) { return !kv.second.a || !kv.second.b; });
  std::erase_if(contactPairs_, [](const auto& kv) { return !kv.second.a || !kv.second.b; });
}

void PhysicsEngine::RemoveFromWorld(ColliderProxy& p) {
  if (p.object && p.object->getBroadphaseHandle()) world_->removeCollisionObject(p.object.get());
}

void PhysicsEngine::RemoveFromWorld(BodyProxy& b) {
  if (b.body && b.body->getBroadphaseHandle()) world_->removeRigidBody(b.body.get());
}

void PhysicsEngine::DropDead() {
  // Only sign-outs and destruction leave anything to drop.
  if (!dropPending_) return;
  dropPending_ = false;
  ++layout_;
  triggersDirty_ = true;
  auto bodyGoes = [](const BodyProxy* b) { return !b->wanted || !b->rigidbody || !b->ref.get() || b->rigidbody->dead; };
  auto colliderGoes = [](const ColliderProxy* p) {
    return !p->wanted || !p->collider || !p->ref.get() || p->collider->dead;
  };
  // Bodies first: their solids point at their colliders' shapes.
  for (auto& b : bodies_) {
    if (!bodyGoes(b.get())) continue;
    b->wanted = false;
    Watch(*b, false);
    RemoveFromWorld(*b);
    for (ColliderProxy* part : b->parts) {
      part->body = nullptr;
      part->restructure = true;
      Queue(*part);
    }
    b->parts.clear();
    if (auto it = bodyByObject_.find(b->objectId); it != bodyByObject_.end() && it->second == b.get())
      bodyByObject_.erase(it);
    bodyById_.erase(b->id);
    if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    Unregister(*b);
    // What else is on the object now stands without this body (or with another).
    Restructure(b->transform);
  }
  std::erase_if(dirtyBodies_, [](const BodyProxy* b) { return !b->wanted; });
  std::erase_if(listed_, [](const BodyProxy* b) { return !b->wanted; });
  std::erase_if(bodies_, [](const std::unique_ptr<BodyProxy>& b) { return !b->wanted; });
  // A second body on an object takes over when the first goes.
  for (auto& b : bodies_) bodyByObject_.emplace(b->objectId, b.get());

  std::erase_if(contactPairs_, [&](const auto& kv) { return colliderGoes(kv.second.pa) || colliderGoes(kv.second.pb); });
  for (auto& c : colliders_) {
    if (!colliderGoes(c.get())) continue;
    c->wanted = false;
    Watch(*c, false);
    RemoveFromWorld(*c);
    if (c->body) {
      RemoveFromWorld(*c->body);
      auto& parts = c->body->parts;
      parts.erase(std::remove(parts.begin(), parts.end(), c.get()), parts.end());
      c->body->dirty = true;
      Queue(*c->body);
      c->body = nullptr;
    }
    colliderById_.erase(c->id);
    if (c->collider) c->collider->proxy_ = nullptr;
    Unregister(*c);
    Restructure(c->transform);
  }
  std::erase_if(dirtyColliders_, [](const ColliderProxy* p) { return !p->wanted; });
  std::erase_if(occupied_, [](const ColliderProxy* p) { return !p->wanted; });
  std::erase_if(colliders_, [](const std::unique_ptr<ColliderProxy>& c) { return !c->wanted; });
}

int PhysicsEngine::GroupFor(const ColliderProxy& p) const {
  Collider& c = *p.collider;
  if (p.character) return kGroupCharacter;
  if (!p.trigger) return kGroupStatic;
  bool onBody = bodyByObject_.count(c.gameObject().instanceId()) || c.gameObject().GetComponent<CharacterBody>();
  return onBody ? kGroupBodyTrigger : kGroupTrigger;
}

void PhysicsEngine::SyncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  // The pose (and with it the shape, which takes the scale) is read again
  // only when the transform or a parent changed.
  const uint64_t stamp = p.transform->worldStamp();
  const bool still = p.placed && stamp == p.seen && !p.restructure && p.trigger == c.isTrigger;
  if (still && p.shape) return;
  Pose pose = p.placed && stamp == p.seen ? p.pose : WorldPose(*p.transform);
  p.seen = stamp;
  bool rebuilt = false;
  // What a ray finds may change with the pose, the shape, or a new parent
  // chain in the same place (a thing picked up is hers, no wall).
  const uint64_t lineage = Lineage(*p.transform);
  if (!p.placed || p.restructure || !p.shape || p.trigger != c.isTrigger || pose != p.pose || lineage != p.lineage)
    ++layout_;
  p.lineage = lineage;

  if (p.restructure || !p.placed || p.trigger != c.isTrigger) {
    p.restructure = false;
    if (p.trigger != c.isTrigger) {
      p.trigger = c.isTrigger;
      RemoveFromWorld(p);
      p.object.reset();
      triggersDirty_ = true;
    }
    BodyProxy* owner = nullptr;
    if (!p.trigger && !p.character)
      if (auto it = bodyByObject_.find(c.gameObject().instanceId()); it != bodyByObject_.end()) owner = it->second;
    if (owner != p.body) {
      if (p.body) {
        auto& parts = p.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &p), parts.end());
        p.body->dirty = true;
        Queue(*p.body);
      }
      p.body = owner;
      if (owner) {
        owner->parts.push_back(&p);
        owner->dirty = true;
        Queue(*owner);
        RemoveFromWorld(p);
        p.object.reset();
        triggersDirty_ = true;
      }
    }
    int group = p.body ? 0 : GroupFor(p);
    if (p.object && group != p.group) {
      RemoveFromWorld(p);
      p.object.reset();
      triggersDirty_ = true;
    }
    p.group = group;
  }

  ShapeDesc d = c.Describe(pose.scale);
  std::unique_ptr<btCollisionShape> old;
  if (!p.shape || d != p.desc) {
    old = std::move(p.shape);
    p.shape = MakeShape(d);
    p.desc = d;
    rebuilt = true;
    if (p.body) {
      RemoveFromWorld(*p.body);
      p.body->dirty = true;
      Queue(*p.body);
    } else if (p.object) {
      RemoveFromWorld(p);
      p.object->setCollisionShape(p.shape.get());
    }
  }
  if (rebuilt) ++layout_;
  if (p.body) {
    if (rebuilt || !p.placed || pose != p.pose) p.movedAt = steps;
    p.pose = pose;
    p.placed = true;
    return;
  }

  if (!p.object) {
    // A trigger volume keeps the list of what its box overlaps.
    if (p.trigger)
      p.object = std::make_unique<TriggerGhost>(p);
    else
      p.object = std::make_unique<btCollisionObject>();
    triggersDirty_ = true;
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserPointer(&p);
    p.object->setUserIndex(kColliderProxy);
    int flags = p.character || p.group == kGroupBodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                            : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    rebuilt = true;
    ++layout_;
  }
  const bool moved = rebuilt || pose != p.pose || !p.placed;
  if (moved) p.movedAt = steps;
  if (moved) {
    btTransform t = ShapeTransform(pose, p.desc.center);
    p.object->setWorldTransform(t);
    p.object->setInterpolationWorldTransform(t);
  }
  if (!p.object->getBroadphaseHandle()) {
    world_->addCollisionObject(p.object.get(), p.group, MaskFor(p.group));
    // Scenery and trigger volumes rest (we move them ourselves, box and all);
    // the character stays awake so it meets bodies that have gone to sleep.
    p.object->forceActivationState(p.character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  } else if (pose != p.pose) {
    world_->updateSingleAabb(p.object.get());
  }
  p.pose = pose;
  p.placed = true;
}

void PhysicsEngine::BuildBody(BodyProxy& b) {
  RemoveFromWorld(b);
  Rigidbody& r = *b.rigidbody;
  Pose pose = WorldPose(*b.transform);
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
  for (ColliderProxy* part : b.parts)
    b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(part->desc.center)), part->shape.get());
  if (b.parts.empty()) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
  }
  b.kinematic = r.isKinematic;
  b.mass = r.mass;
  float mass = b.kinematic ? 0.0f : std::max(r.mass.get(), kMinMass);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) b.compound->calculateLocalInertia(mass, inertia);
  b.motion.target = btTransform(ToBt(pose.rotation), ToBt(pose.position));
  btRigidBody::btRigidBodyConstructionInfo info(mass, &b.motion, b.compound.get(), inertia);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyProxy);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Settings go over at the next sync.
  b.useGravity = false;
  b.drag = b.angularDrag = -1;
  b.freezeRotation = false;
  if (b.kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->setLinearVelocity(ToBt(r.velocity_));
    b.body->setAngularVelocity(ToBt(r.angularVelocity_));
  }
  int group = b.parts.empty() ? 0 : kGroupBody;
  world_->addRigidBody(b.body.get(), group, group ? kGroupAll : 0);
  List(b);  // a new body starts awake
  b.asleep = false;
  ++layout_;
  b.seen = b.transform->worldStamp();
  b.dirty = false;
}

void PhysicsEngine::SyncBody(BodyProxy& b) {
  // Once a sync: a second look would take the velocity it handed over for
  // the one read back.
  if (b.syncPass == syncPass_) return;
  b.syncPass = syncPass_;
  Rigidbody& r = *b.rigidbody;
  if (b.dirty || !b.body || r.isKinematic != b.kinematic) BuildBody(b);
  btRigidBody& body = *b.body;
  if (r.mass != b.mass && !b.kinematic) {
    b.mass = r.mass;
    float mass = std::max(r.mass.get(), kMinMass);
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  // Settings are handed over only when they changed.
  const bool gravity = r.useGravity && !b.kinematic;
  if (gravity != b.useGravity) {
    body.setGravity(gravity ? gravity_ : btVector3(0, 0, 0));
    if (!b.kinematic) {
      body.activate(true);  // a body asleep would not feel it
      b.asleep = false;
      List(b);
    }
    b.useGravity = gravity;
  }
  if (r.drag != b.drag || r.angularDrag != b.angularDrag) {
    body.setDamping(Damping(r.drag), Damping(r.angularDrag));
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
  }
  if (r.freezeRotation != b.freezeRotation) {
    body.setAngularFactor(r.freezeRotation ? 0.0f : 1.0f);
    b.freezeRotation = r.freezeRotation;
  }

  // A transform nobody touched since we last wrote it costs nothing.
  const uint64_t stamp = b.transform->worldStamp();
  const bool moved = stamp != b.seen;
  b.seen = stamp;
  if (b.kinematic) {
    if (moved) {
      // The library reads the target at the step and works out the speed.
      Pose pose = WorldPose(*b.transform);
      btTransform t(ToBt(pose.rotation), ToBt(pose.position));
      b.motion.target = t;
      body.setWorldTransform(t);
      world_->updateSingleAabb(&body);
    }
    r.linearImpulse_ = r.angularImpulse_ = Vector3(0);
    r.velocitySet_ = r.angularVelocitySet_ = false;
  } else {
    if (moved) {  // moved by code: a teleport
      Pose pose = WorldPose(*b.transform);
      btTransform t(ToBt(pose.rotation), ToBt(pose.position));
      body.setWorldTransform(t);
      body.setInterpolationWorldTransform(t);
      b.motion.target = t;
      body.activate(true);
      world_->updateSingleAabb(&body);
    }
    bool pushed = moved || r.velocitySet_ || r.angularVelocitySet_;
    if (r.velocitySet_) body.setLinearVelocity(ToBt(r.velocity_));
    if (r.angularVelocitySet_) body.setAngularVelocity(ToBt(r.angularVelocity_));
    if (r.velocitySet_ || r.angularVelocitySet_) body.activate(true);
    r.velocitySet_ = r.angularVelocitySet_ = false;
    if (r.linearImpulse_ != Vector3(0) || r.angularImpulse_ != Vector3(0)) {
      body.applyCentralImpulse(ToBt(r.linearImpulse_));
      body.applyTorqueImpulse(ToBt(r.angularImpulse_));
      body.activate(true);
      r.linearImpulse_ = r.angularImpulse_ = Vector3(0);
      pushed = true;
    }
    // What the step starts from, for the speed of an impact: as read back
    // after the last step, unless code changed it since.
    if (pushed) {
      b.asleep = false;
      List(b);
      b.before = FromBt(body.getLinearVelocity());
    } else {
      b.before = r.velocity_;
    }
  }
}

void PhysicsEngine::TakeChangedTransforms() {
  Transform::TakeChanged(changed_);
  // A changed transform moves everything watched on and below it.
  for (Transform* t : changed_) {
    visit_.assign(1, t);
    while (!visit_.empty()) {
      Transform* at = visit_.back();
      visit_.pop_back();
      if (at->watched())
        if (auto it = onTransform_.find(at); it != onTransform_.end()) {
          for (ColliderProxy* p : it->second.colliders) Queue(*p);
          for (BodyProxy* b : it->second.bodies) Queue(*b);
        }
      for (Transform* child : at->children())
        if (child->watchedBelow() > 0) visit_.push_back(child);
    }
  }
}

void PhysicsEngine::Sync() {
  DropDead();
  ++syncPass_;
  if (world_->getGravity() != gravity_) {
    gravity_ = world_->getGravity();
    for (auto& b : bodies_) {
      b->useGravity = false;  // hand it over again
      Queue(*b);
    }
  }
  TakeChangedTransforms();
  // Colliders first: a body's solid is made of its colliders' shapes.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    ColliderProxy& p = *dirtyColliders_[i];
    p.queued = false;
    if (p.wanted && p.collider) SyncCollider(p);
  }
  dirtyColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    BodyProxy& b = *dirtyBodies_[i];
    b.queued = false;
    if (b.wanted && b.rigidbody) SyncBody(b);
  }
  dirtyBodies_.clear();
  for (size_t i = 0; i < listed_.size(); ++i) SyncBody(*listed_[i]);
  syncedStamp_ = Transform::LastStamp();
  if (triggersDirty_) {
    triggers_.clear();
    characters_.clear();
    for (auto& c : colliders_) {
      if (!c->wanted || !c->object || !c->object->getBroadphaseHandle()) continue;
      if (c->trigger) triggers_.push_back(c.get());
      if (c->character) characters_.push_back(c.get());
    }
    triggersDirty_ = false;
  }
}

void PhysicsEngine::SyncForQuery() {
  if (dropPending_ || !dirtyColliders_.empty() || !dirtyBodies_.empty() || Transform::LastStamp() != syncedStamp_)
    Sync();
}

namespace {
// The sleeping dynamic bodies whose boxes a moving thing's box reaches.
struct SleeperSearch : btBroadphaseAabbCallback {
  explicit SleeperSearch(const btCollisionObject* m) : mover(m) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o != mover && o->getUserIndex() == kBodyProxy && !o->isStaticOrKinematicObject() && !o->isActive() &&
        o->hasContactResponse())
      found.push_back(o);
    return true;
  }
  const btCollisionObject* mover;
  std::vector<btCollisionObject*> found;
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    touching = true;
    return 0;
  }
  bool touching = false;
};
}  // namespace

bool PhysicsEngine::WakeSleepers() {
  // As the library does: a kinematic thing that is awake and touches a body
  // asleep wakes it.
  bool woke = false;
  auto wakeAround = [&](btCollisionObject* mover) {
    if (!mover || !mover->getBroadphaseHandle() || !mover->isActive() || !mover->hasContactResponse()) return;
    const btBroadphaseProxy* h = mover->getBroadphaseHandle();
    SleeperSearch search(mover);
    broadphase_->aabbTest(h->m_aabbMin, h->m_aabbMax, search);
    for (btCollisionObject* other : search.found) {
      AnyContact contact;
      world_->contactPairTest(mover, other, contact);
      if (!contact.touching) continue;
      other->activate();
      if (BodyProxy* b = BodyOf(other)) b->before = Vector3(0);  // it was lying still
      woke = true;
    }
  };
  for (ColliderProxy* c : characters_) wakeAround(c->object.get());
  for (BodyProxy* b : listed_)
    if (b->kinematic) wakeAround(b->body.get());
  return woke;
}

void PhysicsEngine::QuietStep(float dt) {
  // What the library's step does for kinematic things: their speed, and the
  // pairs their boxes make and leave (the trigger volumes' overlap lists).
  for (BodyProxy* b : listed_)
    if (b->kinematic) b->body->saveKinematicState(dt);
  broadphase_->calculateOverlappingPairs(dispatcher_.get());
}

void PhysicsEngine::WriteBack(bool fullStep, bool& bodiesAwake) {
  // Only a full step can wake a body that slept: look for those then.
  if (fullStep)
    for (auto& b : bodies_)
      if (b->body && b->body->isActive()) List(*b);
  size_t kept = 0;
  for (size_t i = 0; i < listed_.size(); ++i) {
    BodyProxy* b = listed_[i];
    btRigidBody& body = *b->body;
    Rigidbody& r = *b->rigidbody;
    r.velocity_ = FromBt(body.getLinearVelocity());
    r.angularVelocity_ = FromBt(body.getAngularVelocity());
    b->asleep = !body.isActive();
    // A body asleep keeps still: nothing to read back, nothing to write, and
    // it leaves the list until something wakes it.
    if (!b->kinematic && b->asleep) {
      b->listed = false;
      b->before = r.velocity_;  // still, as the library stops what sleeps
      continue;
    }
    listed_[kept++] = b;
    if (b->kinematic) continue;
    bodiesAwake = true;
    ++layout_;
    const btTransform& t = body.getWorldTransform();
    Transform& tr = *b->transform;
    try {
      tr.SetRotation(FromBt(t.getRotation()));
      tr.SetPosition(FromBt(t.getOrigin()));
    } catch (const ContentError& e) {  // a body flung out of range by extreme content
      Runtime::Get().ReportStepError(nullptr, ("physics step of " + tr.gameObject().path()).c_str(), e);
    }
    // Our own write is no teleport.
    b->seen = tr.worldStamp();
  }
  listed_.resize(kept);
}

void PhysicsEngine::Step(float dt) {
  Sync();
  bool dynamicAwake = false;
  for (BodyProxy* b : listed_) dynamicAwake = dynamicAwake || (!b->kinematic && b->body->isActive());
  // With every body asleep and none woken, the library's step would only
  // look at everything to find nothing: do what moving kinematic things need.
  const bool fullStep = dynamicAwake || WakeSleepers();
  if (fullStep)
    world_->stepSimulation(dt, 0, dt);
  else
    QuietStep(dt);
  ++steps;
  bool awake = false;
  WriteBack(fullStep, awake);
  Report(dt, awake, fullStep);
}
