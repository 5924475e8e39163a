#include "guidance/StepsArrowTrigger.h"

#include "guidance/ArrowRotator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = ClassRegistry::Register<StepsArrowTrigger>("StepsArrowTrigger", [](ClassBuilder<StepsArrowTrigger>& c) {
  c.Field("arrow", &StepsArrowTrigger::arrow).Required();
});
}  // namespace

void StepsArrowTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  arrow->stepTrigger = false;
  gameObject().SetActive(false);
}
