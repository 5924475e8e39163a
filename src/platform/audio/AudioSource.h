#pragma once
// A sound emitter on an object. It plays through the audio system, which
// follows the object's position while the sound lasts.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class AudioSource : public Behaviour {
 public:
  Ref<AudioClip> clip;
  bool playOnAwake = true;  // plays `clip` each time the source becomes active, when one is set
  bool loop = false;
  bool mute = false;        // plays on, but nobody hears it
  float volume = 1;
  float spatialBlend = 0;   // 0: flat, 1: placed in the world

  // Plays `clip` from its start (a missing clip is a content error). A source
  // that is inactive or disabled plays nothing and logs a warning.
  void Play();
  // Plays another clip over whatever this source plays, once.
  void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // Stops `clip` and every one-shot of this source.
  void Stop();
  // True while `clip` or a one-shot of this source is still sounding.
  bool isPlaying() const;

  // Plays a clip once at a world position, with no source object.
  static void PlayClipAtPoint(const Ref<AudioClip>& clip, const Vector3& position, float volume = 1);
  static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay();
  int mainVoice_ = 0;
};
