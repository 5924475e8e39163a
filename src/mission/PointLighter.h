#pragma once
// A blinking marker: shown for the first second after it appears, then off
// and on every half second, with one rhythm however often it is re-shown.
#include "platform/core/Behaviour.h"

class PointLighter : public Behaviour {
 private:
  bool isTrue = false;  // what the next blink gives the object (true: shown)

 public:
  void OnEnable() override;
  void ONOFF();
  bool nextBlinkShows() const { return isTrue; }
};
