// Trigger and contact reports of one physics step: which pairs touch now,
// compared with the step before.
#include <algorithm>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsEngine.h"

namespace {
// A new trigger pair needs real overlap; an existing one lasts until the two
// are a little apart, so a body resting on the boundary does not flicker.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.01f;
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
void Tell(const Ref<GameObject>& target, const Ref<Collider>& other, const char* step,
          const std::function<void(Behaviour&, Collider&)>& call) {
  GameObject* g = target.get();
  if (!g) return;
  std::vector<Ref<Behaviour>> listeners;
  for (auto& c : g->components())
    if (c->IsBehaviour()) listeners.emplace_back(static_cast<Behaviour*>(c.get()));
  for (auto& ref : listeners) {
    Behaviour* b = ref.get();
    Collider* o = other.get();
    if (!b || !o || b->dead || !b->enableFired || !b->isActiveAndEnabled()) continue;
    Runtime::Get().RunStep(b, step, [&] { call(*b, *o); });
  }
}

struct Event {
  enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
  PairState pair;
};
}  // namespace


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

void PhysicsEngine::Report(float dt) {
  // Pairs already touching are only marked; new ones are collected.
  std::vector<char> stillTriggers(triggerPairs_.size(), 0), stillContacts(contactPairs_.size(), 0);
  PairList newTriggers, newContacts;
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
    // One manifold holds one pair of solids (a body's colliders each get their own).
    ColliderProxy* p0 = ColliderAt(o0, m->getContactPoint(0).m_index0);
    ColliderProxy* p1 = ColliderAt(o1, m->getContactPoint(0).m_index1);
    if (!p0 || !p1 || p0 == p1) continue;
    Collider* c0 = p0->ref.get();
    Collider* c1 = p1->ref.get();
    if (!c0 || !c1 || &c0->gameObject() == &c1->gameObject()) continue;
    PairKey key = KeyOf(*p0, *p1);
    bool lowFirst = p0->id < p1->id;
    if (p0->trigger || p1->trigger) {
      long known = IndexOf(triggerPairs_, key);
      float limit = known >= 0 ? kTriggerStay : kTriggerEnter;
      bool inside = false;
      for (int j = 0; j < points && !inside; ++j) inside = m->getContactPoint(j).getDistance() < limit;
      if (!inside) continue;
      if (known >= 0)
        stillTriggers[known] = 1;
      else
        newTriggers.emplace_back(key, PairState{lowFirst ? p0->ref : p1->ref, lowFirst ? p1->ref : p0->ref});
      continue;
    }
    if (!isDynamic(o0) && !isDynamic(o1)) continue;
    if (long known = IndexOf(contactPairs_, key); known >= 0) {
      stillContacts[known] = 1;  // touching goes on while they stay close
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
    newContacts.emplace_back(key, PairState{lowFirst ? p0->ref : p1->ref, lowFirst ? p1->ref : p0->ref,
                                            lowFirst ? v0 - v1 : v1 - v0});
  }
  Settle(newTriggers);
  Settle(newContacts);

  std::vector<Event> events;
  for (size_t i = 0; i < triggerPairs_.size(); ++i)
    if (!stillTriggers[i] && triggerPairs_[i].second.a && triggerPairs_[i].second.b)
      events.push_back({Event::TriggerExit, triggerPairs_[i].second});
  for (auto& entry : newTriggers) events.push_back({Event::TriggerEnter, entry.second});
  for (auto& entry : newContacts) events.push_back({Event::CollisionEnter, entry.second});
  Carry(triggerPairs_, stillTriggers, std::move(newTriggers));
  Carry(contactPairs_, stillContacts, std::move(newContacts));

  // Behaviours may change the scene as they hear of it, so the list is settled first.
  for (Event& e : events) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) continue;
    Ref<GameObject> ga(&a->gameObject()), gb(&b->gameObject());
    switch (e.kind) {
      case Event::TriggerEnter:
        Tell(ga, e.pair.b, "OnTriggerEnter", [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
        Tell(gb, e.pair.a, "OnTriggerEnter", [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
        break;
      case Event::TriggerExit:
        Tell(ga, e.pair.b, "OnTriggerExit", [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
        Tell(gb, e.pair.a, "OnTriggerExit", [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
        break;
      case Event::CollisionEnter: {
        Vector3 rel = e.pair.relativeVelocity;
        Tell(ga, e.pair.b, "OnCollisionEnter", [&](Behaviour& x, Collider& o) {
          Collision c{rel, Ref<GameObject>(&o.gameObject()), Ref<Collider>(&o)};
          x.OnCollisionEnter(c);
        });
        Tell(gb, e.pair.a, "OnCollisionEnter", [&](Behaviour& x, Collider& o) {
          Collision c{-rel, Ref<GameObject>(&o.gameObject()), Ref<Collider>(&o)};
          x.OnCollisionEnter(c);
        });
        break;
      }
    }
  }
}
