#pragma once
// A small thing that can be carried and dropped: after a quiet first two
// seconds it makes one of the house's drop sounds whenever it bumps into
// something.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OmbrinsHouse;

class Pickupable : public Behaviour {
 public:
  void Start() override;
  void OnCollisionEnter(Collision& collision) override;
  Routine WarmUp();
  bool warmingUp() const { return warmUp; }

 private:
  Ref<OmbrinsHouse> bh;
  bool warmUp = false;
};
