#include "app/window/WindowAudio.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void WindowGatedDevice::SetWindowAway(bool away) {
  away_ = away;
  Apply();
}

void WindowGatedDevice::Start(const VoiceStart& start, const VoiceParams& params) {
  VoiceStart s = start;
  s.paused = gamePaused_ || away_;
  inner_->Start(s, params);
}

void WindowGatedDevice::SetListener(const Vector3& position, const Quaternion& rotation) {
  listenerPlaced_ = true;
  inner_->SetListener(position, rotation);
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
  auto device = std::make_unique<WindowGatedDevice>(OpenALAudioDevice::OpenOrNull());
  WindowGatedDevice* raw = device.get();
  AudioSystem::Instance().UseDevice(std::move(device));
  return raw;
}

void FollowCamera(WindowGatedDevice& device) {
  if (device.TakeListenerPlaced()) return;
  if (Camera* c = Camera::main()) device.inner().SetListener(c->transform().position(), c->transform().rotation());
}

void Uninstall() {
  AudioSystem::Instance().UseDevice(nullptr);
  if (addedService) Runtime::Get().RemoveService(&AudioSystem::Instance());
  addedService = false;
}

}  // namespace WindowAudio
