#include "mission/DoorOpen.h"

#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

namespace {
const bool registered = ClassRegistry::Register<DoorOpen>("DoorOpen", [](ClassBuilder<DoorOpen>&) {});
}  // namespace

void DoorOpen::Start() {
  animator.Set(GetComponent<Animator>());
  animator.SetFieldName("animator");
}

void DoorOpen::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) animator->SetTrigger("open");
}

void DoorOpen::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) animator->SetTrigger("close");
}
