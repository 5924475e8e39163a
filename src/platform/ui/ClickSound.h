#pragma once
// The sound of a pressed button. Placed on a canvas (or any object above a
// group of buttons) beside an AudioSource, it makes every button below it
// play `clip` once on that source when the button is pressed, before the
// button's calls run (so a button that leaves the scene still clicks). The
// source sets how it sounds: flat for a screen's buttons.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ClickSound : public Behaviour {
 public:
  Ref<AudioClip> clip;
  float volume = 1;

  // Plays `clip` once on the AudioSource of this object (a missing clip or
  // source is a content error).
  void Play();
  // The nearest enabled ClickSound on `button` or above it; null when none.
  static ClickSound* For(GameObject& button);
};
