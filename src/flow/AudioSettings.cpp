#include "flow/AudioSettings.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "progress/Progress.h"

AudioSource& AudioSettings::MusicSourceOf(const Component& screenController) {
  AudioSource* music = screenController.GetComponent<AudioSource>();
  if (!music) throw ContentError("AudioSource", "the screen's object carries no music source");
  return *music;
}

void AudioSettings::ApplyTo(const Component& screenController) {
  MusicSourceOf(screenController).mute = !Progress::MusicOn();
  AudioListener::pause = !Progress::SoundOn();
}
