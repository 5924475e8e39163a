#pragma once
// Inside of the physics service: the simulated world and, for every collider
// and body signed in, what stands for it there. Only the physics folder sees
// this header.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/BulletIncludes.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Pose.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeDesc.h"

struct BodyProxy;
class PhysicsEngine;

// What a btCollisionObject's user index says its user pointer is.
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

// Collision groups: scenery never meets scenery or a still trigger, so
// trigger and contact reports always have a body on one side.
enum PhysicsGroup : int {
  kGroupStatic = 1 << 1,       // solids without a body
  kGroupBody = 1 << 2,         // rigid bodies
  kGroupCharacter = 1 << 3,    // the character body
  kGroupTrigger = 1 << 4,      // trigger volumes without a body
  kGroupBodyTrigger = 1 << 5,  // trigger volumes on an object with a body
  kGroupAll = kGroupStatic | kGroupBody | kGroupCharacter | kGroupTrigger | kGroupBodyTrigger,
};

struct ColliderProxy {
  // What the sync at every step reads comes first, to share a cache line.
  // The collider and its transform are valid while the proxy is wanted, as
  // destruction signs out before memory goes and the clean-up runs first.
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  uint64_t seen = 0;    // the transform's world stamp when pose was read
  uint64_t lineage = 0;  // its parent chain when pose was read
  std::unique_ptr<btCollisionShape> shape;
  BodyProxy* body = nullptr;  // the body whose solid it is part of
  bool placed = false;  // pose is valid
  // The physics step count when it last moved or was rebuilt: a sync between
  // steps (for a ray, say) must not hide a move from the step's reports.
  long long movedAt = -1;
  bool trigger = false;
  bool character = false;
  bool wanted = true;  // false once signed out; dropped at the next sync
  bool queued = false;  // on the list of colliders the next sync looks at
  bool occupied = false;  // a trigger volume on the list of those with something in their box
  bool restructure = true;  // its body or group may have changed: look again
  bool watching = false;  // its transform is watched (while signed in)
  int group = 0;
  uint64_t id = 0;
  Ref<Collider> ref;
  PhysicsEngine* engine = nullptr;
  ShapeDesc desc;
  std::unique_ptr<btCollisionObject> object;  // its own, unless part of a body
  Pose pose;
};

// A trigger volume's ghost: keeps the list of what its box overlaps and tells
// the engine when the first thing comes in, so the reports look only at
// volumes with something in them.
class TriggerGhost : public btGhostObject {
 public:
  explicit TriggerGhost(ColliderProxy& p) : proxy(p) {}
  void addOverlappingObjectInternal(btBroadphaseProxy* other, btBroadphaseProxy* self = nullptr) override;
  ColliderProxy& proxy;
};

// Feeds kinematic bodies their target pose, so the library can tell their speed.
struct KinematicState : btMotionState {
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = target; }
  void setWorldTransform(const btTransform&) override {}
};

struct BodyProxy {
  // Read at every step, first (see ColliderProxy).
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  uint64_t seen = 0;  // the transform's world stamp as we last left it
  std::unique_ptr<btRigidBody> body;
  float mass = 0;
  // What was last handed to the library, so unchanged settings are not
  // written again (a write may wake a sleeping body).
  float drag = -1, angularDrag = -1;
  bool useGravity = false;
  bool freezeRotation = false;
  bool dirty = true;  // parts changed: rebuild the solid
  bool kinematic = false;
  bool asleep = false;  // seen asleep after the last step
  bool wanted = true;
  bool queued = false;  // on the list of bodies the next sync looks at
  bool listed = false;  // on the list of bodies looked at every step (kinematic or awake)
  bool watching = false;
  uint64_t syncPass = 0;  // the sync that last looked at it (once per sync)
  Vector3 before{0, 0, 0};  // linear velocity at the start of the step
  Ref<Rigidbody> ref;
  PhysicsEngine* engine = nullptr;
  uint64_t id = 0;
  uint64_t objectId = 0;
  std::vector<ColliderProxy*> parts;  // solid colliders of the same object
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // a body without colliders still needs a solid
  KinematicState motion;
};

struct PairState {
  Ref<Collider> a, b;  // a has the lower instance id
  Vector3 relativeVelocity{0, 0, 0};  // of a against b, for contacts
  // Contacts only: what stands for a and b, to tell a pair at rest without a
  // look-up. Pairs are dropped before their proxies are.
  ColliderProxy* pa = nullptr;
  ColliderProxy* pb = nullptr;
};
using PairKey = std::pair<uint64_t, uint64_t>;
// Pairs touching at the last step, sorted by key.
using PairList = std::vector<std::pair<PairKey, PairState>>;
inline long IndexOf(const PairList& list, const PairKey& key) {
  auto it = std::lower_bound(list.begin(), list.end(), key, [](const auto& e, const PairKey& k) { return e.first < k; });
  return it != list.end() && it->first == key ? it - list.begin() : -1;
}
inline bool Has(const PairList& list, const PairKey& key) { return IndexOf(list, key) >= 0; }

// The library's world, except that bodies asleep cost nothing: they are not
// integrated (the library damps and predicts every body at every step,
// asleep or not), and a step with every body asleep only looks for what the
// moving kinematic things touch.
class RestingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void internalSingleStepSimulation(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
};

// Trigger volumes rest like scenery, yet their overlap tests must run even
// against a body asleep (the library skips pairs with nothing awake).
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

class PhysicsEngine {
 public:
  PhysicsEngine();
  ~PhysicsEngine();

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& r);
  void Remove(Rigidbody& r);
  void ForgetObject(GameObject& g);
  void Purge();
  // The next sync looks at it (a setting, force or velocity changed).
  void Queue(ColliderProxy& p);
  void Queue(BodyProxy& b);
  // Its collider or body is being destroyed: the proxy lets go of it at once
  // and goes at the next sync, whether or not the service heard of the
  // destruction (a scene torn down without it, say).
  static void Orphan(ColliderProxy& p);
  static void Orphan(BodyProxy& b);

  void Step(float dt);
  // Brings the simulated world in line with the scene (also before queries):
  // looks only at what signed in or out, what moved (the change lists of the
  // transforms), what code changed and the bodies that are awake.
  void Sync();
  // Before a move between steps: as cheap as the sync itself, so scenery
  // moved by code since the last step is met where it stands now.
  void SyncStructure() { Sync(); }
  // Before a query: nothing to do when no transform anywhere changed and
  // nothing signed in or out since the last sync.
  void SyncForQuery();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);
  bool Overlapping(const Collider& a, const Collider& b) const;
  bool Bounds(const Collider& c, Vector3& min, Vector3& max);
  bool Sleeping(const Rigidbody& r) const;
  // Brought in line first; see Physics::LayoutVersion.
  uint64_t LayoutVersion() {
    SyncForQuery();
    return layout_;
  }
  int MoveCharacter(CharacterBody& body, const Vector3& delta);

  btDiscreteDynamicsWorld& world() { return *world_; }
  // A trigger volume's box met something (TriggerGhost).
  void Occupied(ColliderProxy& trigger);
  long long steps = 0;

 private:
  // Sync parts.
  void SyncCollider(ColliderProxy& p);
  int GroupFor(const ColliderProxy& p) const;
  void SyncBody(BodyProxy& b);
  void BuildBody(BodyProxy& b);
  void RemoveFromWorld(ColliderProxy& p);
  void RemoveFromWorld(BodyProxy& b);
  void DropDead();
  // Proxies by the transform they sit on, so a changed transform finds them.
  struct OnTransform {
    std::vector<ColliderProxy*> colliders;
    std::vector<BodyProxy*> bodies;
  };
  void Register(ColliderProxy& p);
  void Register(BodyProxy& b);
  void Unregister(ColliderProxy& p);
  void Unregister(BodyProxy& b);
  template <class Proxy>
  void Unregister(Proxy& p, std::vector<Proxy*> OnTransform::*list);
  void Watch(ColliderProxy& p, bool on);
  void Watch(BodyProxy& b, bool on);
  // Everything on the object looks again at its body and group.
  void Restructure(const Transform* t);
  void TakeChangedTransforms();
  void List(BodyProxy& b);
  // A step with every dynamic body asleep: wakes those a moving kinematic
  // thing touches (true if any), else does only what moving kinematic things need.
  bool WakeSleepers();
  void QuietStep(float dt);
  void WriteBack(bool fullStep, bool& bodiesAwake);
  // Reports (PhysicsReports.cpp).
  struct Event;
  // A quiet step (every body asleep, none woken) starts and ends no contact.
  void Report(float dt, bool bodiesAwake, bool fullStep);
  void ReportTriggers(bool bodiesAwake, std::vector<Event>& events);
  void ReportContacts(float dt, std::vector<Event>& events);
  // Which colliders of `other` (a body's solids, or one collider) overlap the
  // trigger now, each with its deepest contact distance.
  void Overlaps(ColliderProxy& trigger, const btCollisionObject& other,
                std::vector<std::pair<ColliderProxy*, float>>& out);
  ColliderProxy* ColliderAt(const btCollisionObject* o, int childIndex) const;
  BodyProxy* BodyOf(const btCollisionObject* o) const;
  // Character moves (CharacterMotion.cpp).
  ColliderProxy* ProxyOf(const Collider& c) const;
  bool Sweep(ColliderProxy& self, const btConvexShape& shape, const btVector3& from, const btVector3& to,
             float& fraction, btVector3& normal, btVector3& point);
  btVector3 Depenetrate(ColliderProxy& self, btVector3 at);
  // Puts her where a move ended (the centre of her capsule) and keeps what it met.
  Pose Finish(CharacterBody& cb, ColliderProxy& self, const Pose& from, const Vector3& centre, int flags, bool grounded);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<TriggerDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;  // keeps each trigger's overlapping objects
  std::unique_ptr<RestingWorld> world_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // in sign-in order
  std::unordered_map<uint64_t, ColliderProxy*> colliderById_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::unordered_map<uint64_t, BodyProxy*> bodyById_;
  std::unordered_map<uint64_t, BodyProxy*> bodyByObject_;
  std::unordered_map<const Transform*, OnTransform> onTransform_;
  std::vector<ColliderProxy*> dirtyColliders_;
  std::vector<BodyProxy*> dirtyBodies_;
  std::vector<BodyProxy*> listed_;  // kinematic bodies and those awake
  std::vector<Transform*> changed_, visit_;  // kept between syncs to spare the allocation
  uint64_t syncPass_ = 0;
  btVector3 gravity_{0, 0, 0};  // the world's, as the bodies were last given it
  bool dropPending_ = false;  // something signed out or was destroyed since the last clean-up
  // Rises whenever a collider or body may have moved, changed its shape or
  // its place in the hierarchy, or signed in or out.
  uint64_t layout_ = 0;
  uint64_t syncedStamp_ = ~0ull;  // Transform::LastStamp() at the end of the last sync
  std::vector<ColliderProxy*> triggers_;  // trigger volumes in the world, each a ghost object
  std::vector<ColliderProxy*> characters_;  // character bodies in the world
  std::vector<ColliderProxy*> occupied_;  // trigger volumes whose box overlaps something (or did at the last step)
  bool triggersDirty_ = true;  // triggers_ and characters_ are made again at the next sync

  PairList triggerPairs_;
  PairList contactPairs_;
  std::vector<char> stillTriggers_, stillContacts_;  // kept between steps to spare the allocation
};
