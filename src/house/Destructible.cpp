/*
 * Replaces an object by its broken prefab when it is struck hard enough. OnCollisionEnter judges
 * the impact and leaves its velocity in dir, which Fracture uses to throw the pieces. Fracture
 * also needs the body that Start looked up, so it must not run before Start.
 */
#include "house/Destructible.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "house/Pickupable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

void RegisterDestructible() {
  ClassRegistry::Register<Destructible>("Destructible", [](ClassBuilder<Destructible>& c) {
    c.Field("fracturedPrefab", &Destructible::fracturedPrefab).Required();
    c.Field("removeShards", &Destructible::removeShards);
    c.Field("breakSound", &Destructible::breakSound).Optional("the china breaks silently (one of these at random, none when there are none)");
    c.Check([](Destructible& d, const ContentReport& report) {
      // Its pieces appear where its body is: without one it cannot break.
      if (!d.GetComponent<Rigidbody>())
        report("", "a breakable needs a Rigidbody on its object: without one it can never break");
    });
  });
}

namespace {

// Depth first and including the given object itself, so pieces nested at any depth of the prefab
// are found.
void CollectBodies(GameObject& g, std::vector<Rigidbody*>& out) {
  if (auto* body = g.GetComponent<Rigidbody>()) out.push_back(body);
  for (int i = 0; i < g.transform().childCount(); ++i) CollectBodies(g.transform().GetChild(i).gameObject(), out);
}
}  // namespace

void Destructible::Start() { rb = GetComponent<Rigidbody>(); }

void Destructible::OnCollisionEnter(Collision& collision) {
  // The speed is relative, so motion of either object counts, and exactly 5.5 does not break it. A
  // velocity of (3, 4, 3) has length 5.83 and does.
  if (glm::length(collision.relativeVelocity) > kBreakSpeed) {
    dir = collision.relativeVelocity;
    Fracture();
  }
}

void Destructible::Fracture() {
  const Vector3 at = rb->transform().position();
  const Quaternion turned = rb->transform().rotation();
  if (auto* sound = GetComponent<Pickupable>()) sound->SetEnabled(false);
  // Switched off before the pieces are made at the same pose, so that they do not start out inside
  // this shape and get pushed by it.
  if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
  if (auto* mesh = GetComponent<MeshRenderer>()) World::Destroy(mesh);
  GameObject* pieces = Instantiate(*fracturedPrefab, at, turned);
  if (breakSound.Length() > 0) AudioSource::PlayClipAtPoint(breakSound[Random::Range(0, breakSound.Length())], at);
  if (pieces) {
    std::vector<Rigidbody*> bodies;
    CollectBodies(*pieces, bodies);
    for (Rigidbody* body : bodies) {
      // The push runs against the stored relative velocity and keeps its length, so a harder hit
      // throws the pieces further. Being applied at the whole object's position, it also spins
      // pieces whose centre of mass lies off that line.
      body->AddForceAtPosition(-dir, at, ForceMode::Impulse);
      // The pieces settle: no more moving or colliding, they lie where they fell.
      World::Destroy(body, kPiecesSettle);
      if (auto* shape = body->GetComponent<MeshCollider>()) World::Destroy(shape, kPiecesSettle);
    }
    // Counted from the break, like the settling time: with the defaults the pieces lie still from
    // second 3 to second 10.
    World::Destroy(pieces, removeShards);
  }
  World::Destroy(&gameObject());
}
