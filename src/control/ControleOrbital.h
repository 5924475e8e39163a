#pragma once
// A camera rig that only tilts: moving the pointer up or down pitches its
// object between 30 degrees up and 60 down, relative to its parent.
#include "platform/core/Behaviour.h"

class ControleOrbital : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  float pitch() const { return vertical; }

 private:
  float vertical = 0;
  float velcoidadeDeGiro = 4;  // degrees of pitch per unit of "Mouse Y"
};
