/*
 * Logs a greeting and raises the visit count when a collider tagged Player enters, and logs a
 * goodbye when one leaves; other colliders change nothing.
 */
#include "app/demo/DemoDoormat.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void RegisterDemoDoormat() {
  ClassRegistry::Register<DemoDoormat>("DemoDoormat", [](ClassBuilder<DemoDoormat>& c) {
    c.Field("visits", &DemoDoormat::visits);
  });
}

void DemoDoormat::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  ++visits;
  Debug::Log("welcome home");
}

void DemoDoormat::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) Debug::Log("see you");
}
