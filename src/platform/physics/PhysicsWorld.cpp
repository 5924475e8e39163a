/*
 * Passes each call of the physics service on to one PhysicsEngine, which the single instance
 * creates and owns. Callers of the header need only a forward declaration of the engine, as its
 * full type is used here alone. Gravity is converted between the game's vector type and the
 * library's on the way in and out; the other arguments go through as they are.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsEngine.h"

// Built on the first call, and the engine with it.
PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() : engine_(std::make_unique<PhysicsEngine>()) {}
// Defaulted here and not in the header, because unique_ptr needs the complete PhysicsEngine type
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { engine_->Step(dt); }
void PhysicsWorld::ObjectDestroyed(GameObject& g) { engine_->ForgetObject(g); }
void PhysicsWorld::SceneUnloaded() { engine_->Purge(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(engine_->world().getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& g) { engine_->world().setGravity(ToBt(g)); }
long long PhysicsWorld::stepCount() const { return engine_->steps; }

void PhysicsWorld::Add(Collider& c) { engine_->Add(c); }
void PhysicsWorld::Remove(Collider& c) { engine_->Remove(c); }
void PhysicsWorld::Add(Rigidbody& r) { engine_->Add(r); }
void PhysicsWorld::Remove(Rigidbody& r) { engine_->Remove(r); }

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  return engine_->Raycast(ray, hit, maxDistance, hitTriggers);
}
bool PhysicsWorld::Overlapping(const Collider& a, const Collider& b) const { return engine_->Overlapping(a, b); }
uint64_t PhysicsWorld::layoutVersion() { return engine_->LayoutVersion(); }
bool PhysicsWorld::Sleeping(const Rigidbody& r) const { return engine_->Sleeping(r); }
bool PhysicsWorld::Bounds(const Collider& c, Vector3& min, Vector3& max) { return engine_->Bounds(c, min, max); }
int PhysicsWorld::MoveCharacter(CharacterBody& body, const Vector3& delta) {
  return engine_->MoveCharacter(body, delta);
}
