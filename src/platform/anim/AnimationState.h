#pragma once
// The play state of one legacy clip on one Animation component.
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

class AnimationState {
 public:
  std::string name;
  Ref<AnimationClip> clip;
  // Only enabled states with weight above 0 pose the object when sampled.
  bool enabled = false;
  float weight = 1;
  float normalizedTime = 0;  // 0 at the start of the clip, 1 at its end
  float speed = 1;
  // Set by Animation::Play: the state's time moves on with game time.
  bool playing = false;

  float length() const { return clip ? clip->length : 0.0f; }
  float time() const { return normalizedTime * length(); }
  void SetTime(float seconds) { normalizedTime = length() > 0 ? seconds / length() : 0.0f; }
  // Seconds into the clip at the current fraction, with the clip's wrap.
  float ClipTime() const;
};
