/*
 * Ends an arrow's step mode at the player's first entry, then deactivates its own object.
 */
#include "guidance/StepsArrowTrigger.h"

#include <nlohmann/json.hpp>

#include "guidance/ArrowRotator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void RegisterStepsArrowTrigger() {
  ClassRegistry::Register<StepsArrowTrigger>("StepsArrowTrigger", [](ClassBuilder<StepsArrowTrigger>& c) {
    c.Field("arrow", &StepsArrowTrigger::arrow).Required();
  });
}

void StepsArrowTrigger::OnTriggerEnter(Collider& other) {
  // Other colliders change nothing, so the trigger stays armed until the player comes.
  if (!other.CompareTag("Player")) return;
  arrow->stepTrigger = false;
  gameObject().SetActive(false);
}
