#pragma once
// Level 20's serving spot: when the mother arrives the empty tray gives way
// to the tray with the juice.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class TriggerScript : public Behaviour {
 public:
  Ref<GameObject> JuiceTray;
  Ref<GameObject> Tray;

  void OnTriggerEnter(Collider& other) override;
};
