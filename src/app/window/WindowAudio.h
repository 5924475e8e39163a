#pragma once
// Sound in the window: the OpenAL device (the recording null device when
// none opens), silenced while the window is hidden, minimised or out of
// focus. That silence is the window's own: the game's pause
// (AudioListener::pause) is neither read nor changed by it, and the output
// plays again only when neither asks for quiet.
//
// In a page the sound device opens only after the player's first tap or key:
// until then the browser would keep it silent anyway, and opening it costs
// the page a long pause while it starts. The music already looping by then
// carries on from the new device.
#include <map>
#include <memory>

#include "platform/audio/AudioDevice.h"

class WindowGatedDevice : public AudioDevice {
 public:
  explicit WindowGatedDevice(std::unique_ptr<AudioDevice> inner) : inner_(std::move(inner)) {}

  void SetWindowAway(bool away);
  bool windowAway() const { return away_; }
  AudioDevice& inner() { return *inner_; }

  std::string name() const override { return inner_->name(); }
  void Start(const VoiceStart& start, const VoiceParams& params) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetListener(const Vector3& position, const Quaternion& rotation) override;
  void SetPaused(bool paused) override;
  void Tick() override { inner_->Tick(); }
  double outputSeconds() const override { return inner_->outputSeconds(); }

  // Whether the listener was placed since the last call (by the scene's AudioListener).
  bool TakeListenerPlaced();
  // Goes on with another device: the looping voices still playing start on it.
  void ReplaceInner(std::unique_ptr<AudioDevice> inner);

 private:
  struct Looping {
    VoiceStart start;
    VoiceParams params;
  };
  void Apply() { inner_->SetPaused(gamePaused_ || away_); }
  std::unique_ptr<AudioDevice> inner_;
  std::map<int, Looping> looping_;
  Vector3 listenerPosition_{0, 0, 0};
  Quaternion listenerRotation_{1, 0, 0, 0};
  bool gamePaused_ = false;
  bool away_ = false;
  bool listenerPlaced_ = false;
};

namespace WindowAudio {
// Gives the audio system the window's device; returns it for the window loop.
WindowGatedDevice* Install();
// After a frame: with no AudioListener in the scene, hear from the main camera.
void FollowCamera(WindowGatedDevice& device);
// In a page: opens the real device once the player has tapped or pressed a key.
void OpenWhenAllowed(WindowGatedDevice& device);
// Back to the null device before the window closes.
void Uninstall();
}  // namespace WindowAudio
