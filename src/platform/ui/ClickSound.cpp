/*
 * Finds the sound that applies to a pressed button and plays it through the AudioSource on the
 * sound's own object, looked up at each press.
 */
#include "platform/ui/ClickSound.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void RegisterClickSound() {
  ClassRegistry::Register<ClickSound>("ClickSound", [](ClassBuilder<ClickSound>& c) {
    c.Field("clip", &ClickSound::clip).Required();
    c.Field("volume", &ClickSound::volume);
  });
}

// Throws when there is no AudioSource, so callers need to handle ContentError; Button::Click runs
// it as a runtime step.
void ClickSound::Play() {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) throw ContentError("AudioSource", "a ClickSound needs an AudioSource beside it");
  source->PlayOneShot(clip, volume);
}

ClickSound* ClickSound::For(GameObject& button) {
  // A disabled ClickSound does not end the search; the walk goes on to the parent.
  for (GameObject* o = &button; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (ClickSound* s = o->GetComponent<ClickSound>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}
