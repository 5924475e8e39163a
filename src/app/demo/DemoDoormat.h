#pragma once
// Demo walk: a doormat that greets whoever tagged "Player" steps on it and
// says goodbye when she steps off.
#include "platform/core/Behaviour.h"

class DemoDoormat : public Behaviour {
 public:
  int visits = 0;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
