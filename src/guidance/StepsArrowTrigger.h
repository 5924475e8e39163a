#pragma once
// A trigger volume on the way in a step level: when the mother walks into it,
// the arrow leaves step mode and the trigger switches itself off for good.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ArrowRotator;

class StepsArrowTrigger : public Behaviour {
 public:
  Ref<ArrowRotator> arrow;

  void OnTriggerEnter(Collider& other) override;
};
