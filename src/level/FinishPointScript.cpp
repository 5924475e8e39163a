/*
 * Lets a walk-in of the player complete the level while `canFinish` is set, and keeps the marks in
 * step with that flag.
 */
#include "level/FinishPointScript.h"

#include <nlohmann/json.hpp>

#include "level/UIManage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

void RegisterFinishPointScript() {
  ClassRegistry::Register<FinishPointScript>("FinishPointScript", [](ClassBuilder<FinishPointScript>& c) {
    c.Field("uiManage", &FinishPointScript::uiManage).Required();
    c.Field("canFinish", &FinishPointScript::canFinish);
    c.Field("marks", &FinishPointScript::marks).Optional("the finish point shows without marks around it");
  });
}
// Unconditional, so marks saved visible in the scene are hidden even though `marksShown` already
// starts as false.
void FinishPointScript::Start() { ShowMarks(canFinish); }

void FinishPointScript::Update() {
  // `canFinish` is a plain field that GameManager writes directly, so a change is found by
  // polling.
  if (canFinish != marksShown) ShowMarks(canFinish);
}

void FinishPointScript::ShowMarks(bool shown) {
  marksShown = shown;
  for (int i = 0; i < marks.Length(); ++i) marks[i]->SetActive(shown);
}

void FinishPointScript::OnTriggerEnter(Collider& other) {
  if (!canFinish || !other.CompareTag("Player")) return;
  uiManage->Complete();
  // Switching itself off keeps a second walk-in from completing again.
  gameObject().SetActive(false);
}
