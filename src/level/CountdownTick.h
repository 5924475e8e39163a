#pragma once
// The countdown's last seconds, heard: each time the level's clock
// (GameManager.timeCount) goes down to a value from `lastSeconds` to 1, the
// tick plays once on the AudioSource of this object, and `finalTick` for
// the very last second when it is set. Nothing sounds while the clock stands
// still or after it has reached 0.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameManager;

class CountdownTick : public Behaviour {
 public:
  Ref<GameManager> gameManager;
  Ref<AudioClip> tick;
  Ref<AudioClip> finalTick;  // may be left empty: the last second ticks like the others
  int lastSeconds = 10;
  float volume = 1;

  void Start() override;
  void Update() override;

 private:
  int seen_ = -1;  // the clock's value at the last look
};
