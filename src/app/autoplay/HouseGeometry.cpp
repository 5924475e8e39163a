/*
 * Collects the house's static geometry in two passes: the models of doors unlocked at this moment
 * first, then every collider not under one of them.
 */
#include "app/autoplay/HouseGeometry.h"

#include <vector>

#include "house/DoorTrigger.h"
#include "house/OmbrinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {
bool Below(const Transform& t, const Transform& root) {
  // Starts at t itself, so a collider on the model's own object counts too.
  for (const Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}
}  // namespace

NavGeometry WalkableHouseGeometry() {
  std::vector<const Transform*> opening;  // the models of doors that open for her
  for (DoorTrigger* d : World::FindObjectsOfType<DoorTrigger>()) {
    // Without an animator there is no model to leave out, so this door's colliders stay.
    if (!d->animator) continue;
    bool unlocked = false;
    try {
      unlocked = OmbrinsEngine::IsItUnlocked(*d);
    } catch (const std::exception&) {
      unlocked = false;  // a door the house does not know never opens
    }
    if (unlocked) opening.push_back(&d->animator->transform());
  }
  return CollectStaticGeometry([&](const Collider& c) {
    for (const Transform* model : opening)
      if (Below(c.transform(), *model)) return false;
    return true;
  });
}
