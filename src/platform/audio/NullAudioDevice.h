#pragma once
// The headless device: plays nothing and keeps a record of every sound that
// started, and of the voices playing now, for tests and scenarios.
#include <map>
#include <vector>

#include "platform/audio/AudioDevice.h"

class NullAudioDevice : public AudioDevice {
 public:
  struct Voice {
    VoiceStart start;
    VoiceParams params;
  };

  std::string name() const override { return "null"; }
  void Start(const VoiceStart& start, const VoiceParams& params) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice) override { playing_.erase(voice); }
  void SetListener(const Vector3& position, const Quaternion& rotation) override;
  void SetPaused(bool paused) override { paused_ = paused; }

  // The most recent starts, oldest first: at least the last kHistory and
  // fewer than twice that.
  static constexpr size_t kHistory = 1024;
  const std::vector<VoiceStart>& played() const { return played_; }
  const std::map<int, Voice>& playing() const { return playing_; }
  bool paused() const { return paused_; }
  Vector3 listenerPosition() const { return listenerPosition_; }
  Quaternion listenerRotation() const { return listenerRotation_; }

 private:
  std::vector<VoiceStart> played_;
  std::map<int, Voice> playing_;
  bool paused_ = false;
  Vector3 listenerPosition_{0, 0, 0};
  Quaternion listenerRotation_{1, 0, 0, 0};
};
