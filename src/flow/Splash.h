#pragma once
// The opening screen: shows the title for a moment, then moves on to the
// main menu by itself.
#include "platform/core/Behaviour.h"

class Splash : public Behaviour {
 public:
  static constexpr float kSeconds = 2.0f;  // game time the splash stays up

  void Start() override;
  void Go();  // called by name, kSeconds after the start
};
