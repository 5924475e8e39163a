#pragma once
// The physics service. At each fixed step it moves the world's colliders to
// their objects' poses, simulates the bodies, writes dynamic bodies back to
// their transforms and then reports, on every enabled behaviour of both
// objects:
//   OnTriggerEnter / OnTriggerExit  once per entry and exit of a body and a
//       trigger volume, in the step in which their shapes start or stop to
//       overlap (also when the body was created or teleported inside or out).
//       Disabling or deactivating either side reports the exit at the next
//       step; a destroyed collider reports nothing more, as there is nothing
//       left to hand over.
//   OnCollisionEnter  once when two solids start touching, one of them a
//       dynamic body.
// Nothing is reported between steps, so nothing happens while game time is
// frozen. Bodies at rest go to sleep; the world writes nothing to a body
// whose object, settings and forces did not change, so it sleeps on.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/core/RuntimeService.h"
#include "platform/physics/Physics.h"

class Collider;
class Rigidbody;
class CharacterBody;
class PhysicsEngine;

class PhysicsWorld : public RuntimeService {
 public:
  static PhysicsWorld& Instance();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void ObjectDestroyed(GameObject& g) override;
  void SceneUnloaded() override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  // Physics steps run so far: a scenario waits for this to move on.
  long long stepCount() const;

  // Colliders and bodies sign in and out from their enable steps.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& r);
  void Remove(Rigidbody& r);

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);
  // Whether a and b were inside each other at the last step (as reported).
  bool Overlapping(const Collider& a, const Collider& b) const;
  // The world box around a collider as it stands now; false when it takes no part.
  bool Bounds(const Collider& c, Vector3& min, Vector3& max);
  // Whether the body is asleep in the world (false when it takes no part).
  bool Sleeping(const Rigidbody& r) const;
  uint64_t layoutVersion();

  // CharacterBody::Move does its work here; returns CollisionFlags.
  int MoveCharacter(CharacterBody& body, const Vector3& delta);

 private:
  PhysicsWorld();
  std::unique_ptr<PhysicsEngine> engine_;
};
