/*
 * Plays one of the house's drop sounds when the thing collides, once Start has found the house and
 * the warm-up coroutine has ended.
 */
#include "house/Pickupable.h"

#include <nlohmann/json.hpp>

#include "house/OmbrinsHouse.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void RegisterPickupable() {
  ClassRegistry::Register<Pickupable>("Pickupable", [](ClassBuilder<Pickupable>&) {});
}

namespace {
constexpr float kWarmUpSeconds = 2.0f;
}  // namespace

void Pickupable::Start() {
  if (Collider* own = GetComponent<Collider>(); own && own->isTrigger)
    Debug::Log("This instance won't make sound because it's a trigger collider");
  bh = World::FindObjectOfType<OmbrinsHouse>();
  if (!bh) Debug::Log("Ombrins house class not found for Pickupable class!");
  StartCoroutine(WarmUp());
}

Routine Pickupable::WarmUp() {
  // Keeps early collisions silent, such as those of things settling into place.
  warmUp = true;
  co_await WaitSeconds{kWarmUpSeconds};
  warmUp = false;
}

void Pickupable::OnCollisionEnter(Collision&) {
  if (warmUp || !bh) return;
  // The house's last two drop sounds are kept for other things: only the first count - 2 play here.
  const int usable = bh->dropSounds.Length() - 2;
  // With 5 sounds the first 3 can play. With exactly 2, usable is 0 and the first one plays all
  // the same. With none or one the thing stays silent, which also keeps the index within the list.
  if (usable < 1 && bh->dropSounds.Length() != 2) return;
  const int pick = usable < 1 ? 0 : Random::Range(0, usable);
  AudioSource::PlayClipAtPoint(bh->dropSounds[pick], transform().position());
}
