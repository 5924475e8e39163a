#pragma once
// Rays through the house as she would meet it: a door leaf that slides open
// as she walks up is no obstacle, a locked one (or any wall) is.
#include "house/DoorTrigger.h"
#include "house/OmbrinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace HouseRays {

inline bool OpensForHer(const GameObject& hit) {
  const Transform* model = hit.transform().parent();
  if (!model) return false;
  for (DoorTrigger* door : World::FindObjectsOfType<DoorTrigger>(true))
    if (door->animator && &door->animator->gameObject() == &model->gameObject())
      return OmbrinsEngine::IsItUnlocked(*door);
  return false;
}

// The first thing along the ray that she cannot pass.
inline bool SolidHit(Vector3 from, const Vector3& direction, float distance, RaycastHit& hit) {
  while (Physics::Raycast(from, direction, hit, distance)) {
    if (!OpensForHer(*hit.gameObject)) return true;
    const float past = hit.distance + 0.01f;
    from += direction * past;
    distance -= past;
  }
  return false;
}

}  // namespace HouseRays
