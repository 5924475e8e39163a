#pragma once
// A door whose opening and closing are animations: "open" when the mother
// walks in, "close" when she leaves.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;

class DoorOpen : public Behaviour {
 private:
  Ref<Animator> animator;

 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
