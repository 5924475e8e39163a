/*
 * Stands between the audio system and the real device, keeping the game's pause and the window's
 * absence as two flags, either of which silences the output. Looping voices and the listener's
 * place are noted as calls pass through, so that ReplaceInner can set them up again on another
 * device. Install gives the wrapper away and returns a plain pointer, which must not be used after
 * Uninstall.
 */
#include "app/window/WindowAudio.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// Set by the page on the player's first tap, click or key.
EM_JS(int, PageAllowsSound, (), { return Module['bhGestured'] ? 1 : 0; });
}  // namespace
#endif

void WindowGatedDevice::SetWindowAway(bool away) {
  away_ = away;
  Apply();
}

void WindowGatedDevice::Start(const VoiceStart& start, const VoiceParams& params) {
  VoiceStart s = start;
  // The last SetPaused went out before this voice existed, so the voice carries the quiet state
  // itself.
  s.paused = gamePaused_ || away_;
  // Only loops are kept for ReplaceInner; a voice number used again replaces its old entry.
  if (s.loop) looping_[s.voice] = {s, params};
  inner_->Start(s, params);
}

void WindowGatedDevice::Update(int voice, const VoiceParams& params) {
  if (auto it = looping_.find(voice); it != looping_.end()) it->second.params = params;
  inner_->Update(voice, params);
}

void WindowGatedDevice::Stop(int voice) {
  looping_.erase(voice);
  inner_->Stop(voice);
}

void WindowGatedDevice::SetListener(const Vector3& position, const Quaternion& rotation) {
  listenerPlaced_ = true;
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  inner_->SetListener(position, rotation);
}

void WindowGatedDevice::ReplaceInner(std::unique_ptr<AudioDevice> inner) {
  inner_ = std::move(inner);
  // The listener and the pause are set before the voices start, so none begins in the wrong place
  // or aloud.
  inner_->SetListener(listenerPosition_, listenerRotation_);
  Apply();
  for (auto& [voice, l] : looping_) {
    // The flag noted at Start may be out of date by now.
    l.start.paused = gamePaused_ || away_;
    inner_->Start(l.start, l.params);
  }
}

void WindowGatedDevice::SetPaused(bool paused) {
  gamePaused_ = paused;
  Apply();
}

bool WindowGatedDevice::TakeListenerPlaced() {
  const bool placed = listenerPlaced_;
  listenerPlaced_ = false;
  return placed;
}

namespace WindowAudio {

namespace {
// Lets Uninstall remove the service only if Install added it.
bool addedService = false;
}

WindowGatedDevice* Install() {
  // The sound service normally joins the frame with the other services; make
  // sure it runs here whatever the start-up did.
  const auto& services = Runtime::Get().services();
  if (std::find(services.begin(), services.end(), &AudioSystem::Instance()) == services.end()) {
    Runtime::Get().AddService(&AudioSystem::Instance());
    addedService = true;
  }
#ifdef __EMSCRIPTEN__
  auto device = std::make_unique<WindowGatedDevice>(std::make_unique<NullAudioDevice>());
#else
  auto device = std::make_unique<WindowGatedDevice>(OpenALAudioDevice::OpenOrNull());
#endif
  WindowGatedDevice* raw = device.get();
  AudioSystem::Instance().UseDevice(std::move(device));
  return raw;
}

void FollowCamera(WindowGatedDevice& device) {
  if (device.TakeListenerPlaced()) return;
  // Goes to the inner device directly: the wrapper's SetListener would mark the listener as
  // placed, and the next call would then skip the camera.
  if (Camera* c = Camera::main()) device.inner().SetListener(c->transform().position(), c->transform().rotation());
}

void OpenWhenAllowed([[maybe_unused]] WindowGatedDevice& device) {
#ifdef __EMSCRIPTEN__
  static bool opened = false;
  if (opened || !PageAllowsSound()) return;
  // Set before opening, so there is one attempt even if it yields no real device.
  opened = true;
  device.ReplaceInner(OpenALAudioDevice::OpenOrNull());
#endif
}

void Uninstall() {
  AudioSystem::Instance().UseDevice(nullptr);
  if (addedService) Runtime::Get().RemoveService(&AudioSystem::Instance());
  addedService = false;
}

}  // namespace WindowAudio
