/*
 * Passes the enter and exit of a collider tagged Player on to the Animator as its "open" and
 * "close" triggers; Start must have looked up that Animator first.
 */
#include "mission/DoorOpen.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

void RegisterDoorOpen() {
  ClassRegistry::Register<DoorOpen>("DoorOpen", [](ClassBuilder<DoorOpen>&) {});
}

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
