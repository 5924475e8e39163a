#pragma once
// A key lying in the house: the player touching it unlocks its door type
// and the key is gone.
#include "house/DoorStateChecker.h"
#include "platform/core/Behaviour.h"

class Keys : public Behaviour {
 public:
  Doors doorKeyType = Doors::Main;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};
