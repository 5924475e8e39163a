/*
 * Turns calls on a source into voices of the AudioSystem, which keeps the playing state; the
 * source remembers just the id of the voice its own clip last started. Play replaces that voice,
 * while one-shots add voices beside it that are found again through their source. Disabling or
 * destroying the source stops them all.
 */
#include "platform/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

void RegisterAudioSource() {
  ClassRegistry::Register<AudioSource>("AudioSource", [](ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip).Optional("a source that does not play on awake plays one-shots, or is given its clip by the game");
    c.Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("loop", &AudioSource::loop);
    c.Field("mute", &AudioSource::mute);
    c.Field("volume", &AudioSource::volume);
    c.Field("spatialBlend", &AudioSource::spatialBlend);
    c.Method("Play", &AudioSource::Play);
    // One that plays on awake would stay silent without a word.
    c.Check([](AudioSource& s, const ContentReport& report) {
      if (s.playOnAwake && s.clip.missing())
        report("clip", "missing reference: an AudioSource that plays on awake needs a clip");
    });
    c.Method("Stop", &AudioSource::Stop);
  });
}

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning("Can not play a disabled audio source");
  return false;
}

void AudioSource::Play() {
  // Required before the CanPlay check, so a missing clip is reported even when the source is
  // disabled.
  AudioClip& c = clip.Require();
  if (!CanPlay()) return;
  AudioSystem& audio = AudioSystem::Instance();
  // The old voice may have ended by itself; its id then matches nothing and the call does nothing.
  if (mainVoice_) audio.StopVoice(mainVoice_);
  // The scale is 1 because ParamsOf multiplies in the source's own volume; passing it here would
  // count it twice.
  mainVoice_ = audio.Play(c, this, transform().position(), 1, loop);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
  PlayOneShot(&oneShot.Require(), volumeScale);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) throw ContentError("clip", "PlayOneShot was called with no clip");
  if (!CanPlay()) return;
  AudioSystem::Instance().Play(*oneShot, this, transform().position(), volumeScale, false);
}

void AudioSource::Stop() {
  // Stops by source, not by mainVoice_, so one-shots end too.
  AudioSystem::Instance().StopSource(*this);
  mainVoice_ = 0;
}

bool AudioSource::isPlaying() const { return AudioSystem::Instance().IsSourcePlaying(*this); }

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume) {
  PlayClipAtPoint(&clip.Require(), position, volume);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
  if (!clip) throw ContentError("clip", "PlayClipAtPoint was called with no clip");
  AudioSystem::Instance().Play(*clip, nullptr, position, volume, false);
}

void AudioSource::OnEnable() {
  // The clip is tested first because Play treats a missing one as an error.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
