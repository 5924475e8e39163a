#pragma once
// The sound service: starts and stops voices on the device, keeps them in
// step with their sources and the listener each frame, applies the global
// pause (AudioListener::pause), and remembers every play so tests and
// scenarios can ask what was heard.
//
// Sounds run on the audio clock: real time, held while the output is paused
// (game time scale does not slow sound).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

class AudioClip;
class AudioListener;
class AudioLowPassFilter;
class AudioSource;
class NullAudioDevice;

struct PlayRecord {
  std::string clipName;
  std::string sourcePath;  // empty for a clip played at a point
  Vector3 position{0, 0, 0};
  double gameTime = 0;
  bool paused = false;  // the output was paused
  bool muted = false;   // the source was muted
  bool heard() const { return !paused && !muted; }
};

class AudioSystem : public RuntimeService {
 public:
  static AudioSystem& Instance();

  // Stops every voice and switches device; null means the recording null device.
  void UseDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // The device when it is the recording one, else nullptr.
  NullAudioDevice* recorder();

  // Starts `clip` for `source` (null for a clip played at a point); returns the voice id.
  int Play(const AudioClip& clip, AudioSource* source, const Vector3& position, float volume, bool loop);
  void StopVoice(int voice);
  void StopSource(const AudioSource& source);
  bool IsVoicePlaying(int voice);
  bool IsSourcePlaying(const AudioSource& source);

  // The most recent plays, oldest first: at least the last kPlayHistory and
  // fewer than twice that, so a long run keeps no growing record.
  static constexpr size_t kPlayHistory = 1024;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  // Plays of the clip of that name that were heard since the last mark
  // (counted, so however many there were).
  int PlayedCount(const std::string& clipName) const;
  void MarkPlays() { heardSinceMark_.clear(); }

  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

  // Under a full-screen ad, which brings its own sound, the game's sound
  // goes down to kDuckGain (the mixer ramps the change, so it does not click).
  static constexpr float kDuckGain = 0.15f;
  void SetDucked(bool ducked);
  bool ducked() const { return ducked_; }

  // Seconds of sound output so far (held while paused).
  double audioTime();
  // Back to the start of a run: no voices, no record, the null device.
  void Reset();

  void BeginFrame() override;
  void LateFrame() override;
  void ObjectDestroyed(GameObject& g) override;
  void SceneUnloaded() override;

 private:
  AudioSystem();
  struct Voice {
    int id = 0;
    Ref<AudioSource> source;
    bool hasSource = false;
    Vector3 position{0, 0, 0};
    float volume = 1;
    double start = 0;
    float length = 0;
    bool loop = false;
    KeptComponent<AudioLowPassFilter> filter;  // its source's, looked at every frame
  };
  void Sync();  // advances the audio clock and applies the pause
  bool Expired(const Voice& v) const;
  VoiceParams ParamsOf(Voice& v) const;
  void StopWhere(const std::function<bool(const Voice&)>& which);

  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> plays_;
  std::map<std::string, int> heardSinceMark_;
  std::vector<Ref<AudioListener>> listeners_;
  int nextVoice_ = 1;
  double audioTime_ = 0;
  double lastRealTime_ = 0;
  bool paused_ = false;
  bool ducked_ = false;
};
