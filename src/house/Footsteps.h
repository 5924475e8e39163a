#pragma once
// The mother's footsteps. While her body stands on the ground and moves, a
// step sounds on her AudioSource every stride of her path: the stride grows
// from `walkStride` to `runStride` and the step from `walkVolume` to
// `runVolume` as her speed goes from `walkSpeed` to `runSpeed`, so running
// sounds quicker and heavier. The sound is the floor's under her feet
// (FloorSurface), or `defaultSteps` where a floor has none. Standing still,
// being carried to a spot (a jump of more than `maxSpeed`) or game time at
// rest makes no step.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Ref.h"

class CharacterBody;

class Footsteps : public Behaviour {
 public:
  Array<Ref<AudioClip>> defaultSteps;
  float walkSpeed = 1.0f;  // m/s
  float runSpeed = 3.8f;
  float walkStride = 0.7f;  // metres between two steps
  float runStride = 1.1f;
  float walkVolume = 0.55f;
  float runVolume = 0.9f;
  float maxSpeed = 12.0f;  // faster than this is a jump to a spot, not a walk

  void Update() override;

  long long stepCount() const { return stepCount_; }

 private:
  KeptComponent<CharacterBody> body_;  // hers, asked for every frame
  void Step(float volume);
  float travelled_ = 0;  // metres since the last step
  int nextClip_ = 0;
  long long stepCount_ = 0;
};
