/*
 * Brings the stored music and sound switches to the running audio. ApplyTo stores the first-run
 * defaults before it reads either switch.
 */
#include "flow/AudioSettings.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

AudioSource& AudioSettings::MusicSourceOf(const Component& screenController) {
  AudioSource* music = screenController.GetComponent<AudioSource>();
  if (!music) throw ContentError("AudioSource", "the screen's object carries no music source");
  return *music;
}

void AudioSettings::ApplyFirstRunDefaults() {
  // Only "Sound" is looked at; a stored "Music" alone does not count.
  if (PlayerPrefs::HasKey(PrefKeys::kSound)) return;
  PlayerPrefs::SetInt(PrefKeys::kMusic, 1);
  // Written last because its presence marks the defaults as done.
  PlayerPrefs::SetInt(PrefKeys::kSound, 1);
}

void AudioSettings::ApplyTo(const Component& screenController) {
  ApplyFirstRunDefaults();
  // A missing source throws here, before the pause is touched; the defaults are stored by then.
  MusicSourceOf(screenController).mute = !Progress::MusicOn();
  AudioListener::pause = !Progress::SoundOn();
}
