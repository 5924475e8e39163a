#include "level/FinishPointScript.h"

#include <nlohmann/json.hpp>

#include "level/UIManage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

void RegisterFinishPointScript() {
  ClassRegistry::Register<FinishPointScript>("FinishPointScript", [](ClassBuilder<FinishPointScript>& c) {
    c.Field("uiManage", &FinishPointScript::uiManage).Required();
    c.Field("canFinish", &FinishPointScript::canFinish);
  });
}

void FinishPointScript::OnTriggerEnter(Collider& other) {
  if (!canFinish || !other.CompareTag("Player")) return;
  uiManage->Complete();
  // Switching itself off keeps a second walk-in from completing again.
  gameObject().SetActive(false);
}
