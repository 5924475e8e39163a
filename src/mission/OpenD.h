#pragma once
// A door leaf that swings open while the mother walks in and back when she
// leaves: it turns 2 degrees every physics step for about a second each way.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class OpenD : public Behaviour {
 public:
  Ref<GameObject> door;

 private:
  bool triggerBool = false;      // opening
  bool triggerExitBool = false;  // closing

 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void FixedUpdate() override;
  void Enter();
  void Exit();
  bool opening() const { return triggerBool; }
  bool closing() const { return triggerExitBool; }
};
