/*
 * Makes no sound: it keeps starts and live voices in memory, and drops an update for a voice that
 * is not playing.
 */
#include "platform/audio/NullAudioDevice.h"

void NullAudioDevice::Start(const VoiceStart& start, const VoiceParams& params) {
  played_.push_back(start);
  // At 2048 entries the oldest 1024 go in one move, so trimming stays rare.
  if (played_.size() >= 2 * kHistory) played_.erase(played_.begin(), played_.end() - kHistory);
  playing_[start.voice] = Voice{start, params};
}

void NullAudioDevice::Update(int voice, const VoiceParams& params) {
  auto it = playing_.find(voice);
  if (it != playing_.end()) it->second.params = params;
}

void NullAudioDevice::SetListener(const Vector3& position, const Quaternion& rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}
