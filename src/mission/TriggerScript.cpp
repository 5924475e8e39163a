/*
 * Swaps two trays when a collider tagged Player enters; nothing here swaps them back, and a
 * repeated entry sets the same states again.
 */
#include "mission/TriggerScript.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

void RegisterTriggerScript() {
  ClassRegistry::Register<TriggerScript>("TriggerScript", [](ClassBuilder<TriggerScript>& c) {
    c.Field("JuiceTray", &TriggerScript::JuiceTray).Required();
    c.Field("Tray", &TriggerScript::Tray).Required();
  });
}

void TriggerScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  JuiceTray->SetActive(true);
  Tray->SetActive(false);
}
