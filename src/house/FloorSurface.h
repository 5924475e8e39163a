#pragma once
// What a floor sounds like underfoot: placed on a floor's object (wood,
// tiles, carpet, the lawn), it lists the step sounds that Footsteps plays
// while the mother walks on it.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FloorSurface : public Behaviour {
 public:
  Array<Ref<AudioClip>> steps;  // played in turn, one a step

  // The surface of the object `hit` or of the nearest object above it; null when none.
  static FloorSurface* Of(GameObject& hit);
};
