#pragma once
// Demo room: a wall switch that turns its lamp on and off, and a dimmer that
// picks one of the lamp's shades by index.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class DemoSwitch : public Behaviour {
 public:
  Ref<GameObject> lamp;
  Array<Ref<GameObject>> shades;
  float blinkPeriod = 0.5f;
  int blinks = 0;

  void Press();
  void Shade(int index);  // shows shade `index`, hides the others
  void StartBlinking();
  Routine Blink();
};
