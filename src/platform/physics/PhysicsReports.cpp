// Trigger and contact reports of one physics step: which pairs touch now,
// compared with the step before. Trigger volumes test their overlaps against
// where things stand at the end of the step; pairs at rest are carried over
// without being looked at again.
#include <algorithm>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/StepMask.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsEngine.h"

namespace {
// A new trigger pair needs real overlap; an existing one lasts until the two
// are a millimetre apart, so a body resting on the boundary does not flicker.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.001f;
// Solids touch when within this gap, or when they close it during the step.
constexpr float kTouch = 0.005f;

// Sorted by key with no repeats, so look-ups can halve their way in.
void Settle(PairList& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  list.erase(std::unique(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
             list.end());
}

// Keeps the pairs that still touch, adds the new ones, sorted again.
void Carry(PairList& list, const std::vector<char>& still, PairList added) {
  if (added.empty() && std::all_of(still.begin(), still.end(), [](char c) { return c != 0; })) return;
  PairList next;
  next.reserve(list.size() + added.size());
  for (size_t i = 0; i < list.size(); ++i)
    if (still[i]) next.push_back(std::move(list[i]));
  if (!added.empty()) {
    size_t middle = next.size();
    for (auto& e : added) next.push_back(std::move(e));
    std::inplace_merge(next.begin(), next.begin() + static_cast<long>(middle), next.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  list = std::move(next);
}

PairKey KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
  return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
}

// Calls `call` on every enabled behaviour of the object, each wrapped as a
// step of its own; `other` must still exist for each call.
void Tell(const Ref<GameObject>& target, const Ref<Collider>& other, const char* step, unsigned stepBit,
          const std::function<void(Behaviour&, Collider&)>& call) {
  GameObject* g = target.get();
  if (!g) return;
  std::vector<Ref<Behaviour>> listeners;
  for (auto& c : g->components())
    if (c->IsBehaviour() && (static_cast<Behaviour*>(c.get())->steps & stepBit))
      listeners.emplace_back(static_cast<Behaviour*>(c.get()));
  for (auto& ref : listeners) {
    Behaviour* b = ref.get();
    Collider* o = other.get();
    if (!b || !o || b->dead || !b->enableFired || !b->isActiveAndEnabled()) continue;
    Runtime::Get().RunStep(b, step, [&] { call(*b, *o); });
  }
}

// A collision object that cannot have moved since the last step: a body
// asleep, or scenery and volumes nobody moved. The character always may have.
// `since`: the step count before the step being reported.
bool Moved(const ColliderProxy* p, long long since) { return p->movedAt >= since; }

bool AtRest(const btCollisionObject* o, long long since) {
  if (o->isActive()) return false;
  if (o->getUserIndex() == kColliderProxy) return !Moved(static_cast<const ColliderProxy*>(o->getUserPointer()), since);
  return true;
}

bool AtRest(const ColliderProxy* p, long long since) {
  const btCollisionObject* o = p->body ? p->body->body.get() : p->object.get();
  return o && !o->isActive() && !Moved(p, since);
}

// The deepest contact of the pair, per child of `other` (its index in a
// body's solid; 0 for a single shape).
struct DeepestContacts : btCollisionWorld::ContactResultCallback {
  DeepestContacts(const btCollisionObject* o, std::vector<float>& d) : other(o), deepest(d) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const btCollisionObjectWrapper* w = w0->getCollisionObject() == other ? w0 : w1;
    size_t i = w->m_index >= 0 && static_cast<size_t>(w->m_index) < deepest.size() ? w->m_index : 0;
    deepest[i] = std::min(deepest[i], static_cast<float>(cp.getDistance()));
    return 0;
  }
  const btCollisionObject* other;
  std::vector<float>& deepest;
};
}  // namespace

struct PhysicsEngine::Event {
  enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
  PairState pair;
};


ColliderProxy* PhysicsEngine::ColliderAt(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderProxy) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyProxy) {
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size() ? childIndex : 0;
    return b->parts[i];
  }
  return nullptr;
}

BodyProxy* PhysicsEngine::BodyOf(const btCollisionObject* o) const {
  return o->getUserIndex() == kBodyProxy ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

void PhysicsEngine::Overlaps(ColliderProxy& trigger, const btCollisionObject& other,
                             std::vector<std::pair<ColliderProxy*, float>>& out) {
  out.clear();
  BodyProxy* body = BodyOf(&other);
  const btCollisionShape* triggerShape = trigger.object->getCollisionShape();
  const btTransform& triggerAt = trigger.object->getWorldTransform();
  const btCollisionShape* otherShape = other.getCollisionShape();
  const size_t parts = body ? body->parts.size() : 1;
  auto shapeOf = [&](size_t i) {
    return body ? body->compound->getChildShape(static_cast<int>(i)) : otherShape;
  };
  auto placeOf = [&](size_t i) {
    return body ? other.getWorldTransform() * body->compound->getChildTransform(static_cast<int>(i))
                : other.getWorldTransform();
  };
  bool convex = triggerShape->isConvex() && (!body || body->compound->getNumChildShapes() == static_cast<int>(parts));
  for (size_t i = 0; i < parts && convex; ++i) convex = shapeOf(i)->isConvex();
  if (convex) {
    // Solid shapes: a distance between their cores, without working out how
    // deep they go; margins (the rounding every solid carries) added back.
    for (size_t i = 0; i < parts; ++i) {
      auto* a = static_cast<const btConvexShape*>(triggerShape);
      auto* b = static_cast<const btConvexShape*>(shapeOf(i));
      btTransform at = placeOf(i);
      btVector3 guess = at.getOrigin() - triggerAt.getOrigin();
      if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
      btGjkEpaSolver2::sResults r;
      float distance = -1;  // overlapping, how deep does not matter
      if (btGjkEpaSolver2::Distance(a, triggerAt, b, at, guess, r))
        distance = r.distance - a->getMargin() - b->getMargin();
      else if (r.status != btGjkEpaSolver2::sResults::Penetrating)
        convex = false;  // the test gave up: ask the library's own below
      ColliderProxy* q = body ? body->parts[i] : ColliderAt(&other, -1);
      if (distance < kTriggerStay) out.emplace_back(q, distance);
    }
    if (convex) return;
    out.clear();
  }
  // Meshes: the library's contact test of the pair.
  static thread_local std::vector<float> deepest;
  deepest.assign(parts, 1e30f);
  DeepestContacts cb(&other, deepest);
  world_->contactPairTest(trigger.object.get(), const_cast<btCollisionObject*>(&other), cb);
  for (size_t i = 0; i < parts; ++i)
    if (deepest[i] < 1e29f) out.emplace_back(body ? body->parts[i] : ColliderAt(&other, -1), deepest[i]);
}

void PhysicsEngine::ReportTriggers(bool bodiesAwake, std::vector<Event>& events) {
  if (bodiesAwake) {
    // The step moved bodies: volumes riding on them follow, and the overlap
    // lists catch up with where everything is now.
    for (ColliderProxy* t : triggers_)
      if (t->group == kGroupBodyTrigger && t->ref.get()) SyncCollider(*t);
    world_->updateAabbs();
    world_->computeOverlappingPairs();
  }
  stillTriggers_.assign(triggerPairs_.size(), 0);
  PairList added;
  std::vector<std::pair<ColliderProxy*, float>> touching;
  auto keep = [&](ColliderProxy& t, ColliderProxy& q) {
    if (long known = IndexOf(triggerPairs_, KeyOf(t, q)); known >= 0) stillTriggers_[known] = 1;
  };
  // Only volumes with something in their box can have a pair: the pairs of
  // the others are not kept, so those that had one report its exit.
  size_t stillOccupied = 0;
  for (size_t k = 0; k < occupied_.size(); ++k) {
    ColliderProxy* t = occupied_[k];
    Collider* tc = t->ref.get();
    auto* ghost = t->trigger && t->object && t->object->getBroadphaseHandle()
                      ? static_cast<btGhostObject*>(t->object.get())
                      : nullptr;
    if (!tc || !t->wanted || !ghost || ghost->getNumOverlappingObjects() == 0) {
      t->occupied = false;
      continue;
    }
    occupied_[stillOccupied++] = t;
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      const btCollisionObject* o = ghost->getOverlappingObject(i);
      ColliderProxy* single = o->getUserIndex() == kColliderProxy ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
      // Two volumes meet in both lists: the one with the lower id looks.
      if (single && single->trigger && single->id < t->id) continue;
      if (!Moved(t, steps - 1) && AtRest(o, steps - 1)) {
        // Neither moved: inside stays inside, outside stays outside.
        if (single)
          keep(*t, *single);
        else if (BodyProxy* b = BodyOf(o))
          for (ColliderProxy* part : b->parts) keep(*t, *part);
        continue;
      }
      Overlaps(*t, *o, touching);
      for (auto& [q, distance] : touching) {
        Collider* qc = q ? q->ref.get() : nullptr;
        if (!qc || q == t || &qc->gameObject() == &tc->gameObject()) continue;
        PairKey key = KeyOf(*t, *q);
        long known = IndexOf(triggerPairs_, key);
        if (distance >= (known >= 0 ? kTriggerStay : kTriggerEnter)) continue;
        if (known >= 0) {
          stillTriggers_[known] = 1;
          continue;
        }
        bool lowFirst = t->id < q->id;
        added.emplace_back(key, PairState{lowFirst ? t->ref : q->ref, lowFirst ? q->ref : t->ref});
      }
    }
  }
  occupied_.resize(stillOccupied);
  Settle(added);
  for (size_t i = 0; i < triggerPairs_.size(); ++i)
    if (!stillTriggers_[i] && triggerPairs_[i].second.a && triggerPairs_[i].second.b)
      events.push_back({Event::TriggerExit, triggerPairs_[i].second});
  for (auto& entry : added) events.push_back({Event::TriggerEnter, entry.second});
  Carry(triggerPairs_, stillTriggers_, std::move(added));
}

void PhysicsEngine::ReportContacts(float dt, std::vector<Event>& events) {
  // Pairs at rest on both sides go on touching without a look.
  stillContacts_.resize(contactPairs_.size());
  for (size_t i = 0; i < contactPairs_.size(); ++i)
    stillContacts_[i] = AtRest(contactPairs_[i].second.pa, steps - 1) && AtRest(contactPairs_[i].second.pb, steps - 1);
  PairList added;
  auto velocityOf = [this](const btCollisionObject* o, const ColliderProxy& p) -> Vector3 {
    if (BodyProxy* b = BodyOf(o)) return b->kinematic ? FromBt(b->body->getLinearVelocity()) : b->before;
    if (p.character) return static_cast<CharacterBody*>(p.ref.get())->velocity();
    return Vector3(0);
  };
  auto isDynamic = [this](const btCollisionObject* o) {
    BodyProxy* b = BodyOf(o);
    return b && !b->kinematic;
  };

  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (AtRest(o0, steps - 1) && AtRest(o1, steps - 1)) continue;  // counted above
    if (!isDynamic(o0) && !isDynamic(o1)) continue;
    // One manifold holds one pair of solids (a body's colliders each get their own).
    ColliderProxy* p0 = ColliderAt(o0, m->getContactPoint(0).m_index0);
    ColliderProxy* p1 = ColliderAt(o1, m->getContactPoint(0).m_index1);
    if (!p0 || !p1 || p0 == p1) continue;
    Collider* c0 = p0->ref.get();
    Collider* c1 = p1->ref.get();
    if (!c0 || !c1 || &c0->gameObject() == &c1->gameObject()) continue;
    PairKey key = KeyOf(*p0, *p1);
    if (long known = IndexOf(contactPairs_, key); known >= 0) {
      stillContacts_[known] = 1;  // touching goes on while they stay close
      continue;
    }
    Vector3 v0 = velocityOf(o0, *p0), v1 = velocityOf(o1, *p1);
    bool touching = false;
    for (int j = 0; j < points && !touching; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      float closing = -glm::dot(v0 - v1, FromBt(pt.m_normalWorldOnB));
      float d = pt.getDistance();
      touching = d <= kTouch || d - closing * dt <= kTouch;
    }
    if (!touching) continue;
    bool lowFirst = p0->id < p1->id;
    PairState state{lowFirst ? p0->ref : p1->ref, lowFirst ? p1->ref : p0->ref, lowFirst ? v0 - v1 : v1 - v0,
                    lowFirst ? p0 : p1, lowFirst ? p1 : p0};
    added.emplace_back(key, std::move(state));
  }
  Settle(added);
  for (auto& entry : added) events.push_back({Event::CollisionEnter, entry.second});
  Carry(contactPairs_, stillContacts_, std::move(added));
}

void PhysicsEngine::Report(float dt, bool bodiesAwake, bool fullStep) {
  std::vector<Event> events;
  ReportTriggers(bodiesAwake, events);
  if (fullStep) ReportContacts(dt, events);
  if (events.empty()) return;

  // Behaviours may change the scene as they hear of it, so the list is settled first.
  for (Event& e : events) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) continue;
    Ref<GameObject> ga(&a->gameObject()), gb(&b->gameObject());
    switch (e.kind) {
      case Event::TriggerEnter:
        Tell(ga, e.pair.b, "OnTriggerEnter", kStepTriggerEnter, [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
        Tell(gb, e.pair.a, "OnTriggerEnter", kStepTriggerEnter, [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
        break;
      case Event::TriggerExit:
        Tell(ga, e.pair.b, "OnTriggerExit", kStepTriggerExit, [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
        Tell(gb, e.pair.a, "OnTriggerExit", kStepTriggerExit, [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
        break;
      case Event::CollisionEnter: {
        Vector3 rel = e.pair.relativeVelocity;
        Tell(ga, e.pair.b, "OnCollisionEnter", kStepCollisionEnter, [&](Behaviour& x, Collider& o) {
          Collision c{rel, Ref<GameObject>(&o.gameObject()), Ref<Collider>(&o)};
          x.OnCollisionEnter(c);
        });
        Tell(gb, e.pair.a, "OnCollisionEnter", kStepCollisionEnter, [&](Behaviour& x, Collider& o) {
          Collision c{-rel, Ref<GameObject>(&o.gameObject()), Ref<Collider>(&o)};
          x.OnCollisionEnter(c);
        });
        break;
      }
    }
  }
}


