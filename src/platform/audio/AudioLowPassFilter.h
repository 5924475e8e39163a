#pragma once
// Muffles the sounds of the AudioSource on the same object: frequencies above
// the cutoff fade out (muffled music behind a closed door or a menu).
#include "platform/core/Behaviour.h"

class AudioLowPassFilter : public Behaviour {
 public:
  float cutoffFrequency = 5000;  // Hz; 22000 lets everything through
  float lowpassResonanceQ = 1;
};
