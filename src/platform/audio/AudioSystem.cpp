/*
 * Keeps the list of playing voices and an audio clock that stands still while output is paused,
 * and mirrors both to one device. Play adds a voice and starts it on the device; LateFrame drops
 * the voices that have run out, then sends the rest their current position, volume and filter.
 * Sync moves the clock and picks up the pause flag, so whatever depends on the time calls it
 * first. Every stop goes through StopWhere, which keeps list and device in agreement.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

AudioSystem& AudioSystem::Instance() {
  static AudioSystem system;
  return system;
}

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
  // The old device must hear of the stops before it is replaced, since the new one knows none of
  // these voices.
  for (const Voice& v : voices_) device_->Stop(v.id);
  voices_.clear();
  device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  // Sync reports only changes of the pause state, so a new device has to be told the current one
  // here.
  device_->SetPaused(paused_);
}

NullAudioDevice* AudioSystem::recorder() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

void AudioSystem::Reset() {
  UseDevice(nullptr);
  plays_.clear();
  heardSinceMark_.clear();
  listeners_.clear();
  audioTime_ = 0;
  // Starting from the present keeps the next Sync from adding the time that passed before the
  // reset.
  lastRealTime_ = Time::unscaledTime;
  paused_ = false;
  ducked_ = false;
  // UseDevice passed on the pause state from before the reset, so the device is told again.
  device_->SetPaused(false);
}

void AudioSystem::SetDucked(bool ducked) { ducked_ = ducked; }

void AudioSystem::Sync() {
  double now = Time::unscaledTime;
  double delta = now - lastRealTime_;
  lastRealTime_ = now;
  // The clock ran at the pause state of the time in between.
  if (delta > 0 && !paused_) audioTime_ += delta;
  // Compared after the clock has moved, so a change counts from this call on: if pause was set
  // during the last 0.5 s, that 0.5 s is still added and later time is not.
  if (AudioListener::pause != paused_) {
    paused_ = AudioListener::pause;
    device_->SetPaused(paused_);
  }
}

double AudioSystem::audioTime() {
  Sync();
  return audioTime_;
}

// Works out what a voice should sound like now. A voice with a live source follows it, and the
// volumes multiply: a one-shot at 0.5 on a source at 0.8 gives 0.4 before ducking. A voice without
// one keeps its starting position and is fully placed in the world.
VoiceParams AudioSystem::ParamsOf(Voice& v) const {
  VoiceParams p;
  p.position = v.position;
  p.spatialBlend = 1;
  const float duck = ducked_ ? kDuckGain : 1.0f;
  p.volume = v.volume * duck;
  if (AudioSource* s = v.source.get()) {
    p.position = s->transform().position();
    p.volume = v.volume * s->volume * duck;
    p.mute = s->mute;
    p.spatialBlend = s->spatialBlend;
    if (auto* f = v.filter.Of(s->gameObject()); f && f->isActiveAndEnabled())
      p.cutoffFrequency = f->cutoffFrequency;
  }
  return p;
}

int AudioSystem::Play(const AudioClip& clip, AudioSource* source, const Vector3& position, float volume, bool loop) {
  // Brings audioTime_ and paused_ up to date, as the voice's start and the play record are taken
  // from them.
  Sync();
  Voice v;
  v.id = nextVoice_++;
  v.source.Set(source);
  // Remembered apart from the reference, so that a source that has since gone can be told from a
  // clip played at a point.
  v.hasSource = source != nullptr;
  v.position = source ? source->transform().position() : position;
  v.volume = volume;
  v.start = audioTime_;
  v.length = clip.length();
  v.loop = loop;

  VoiceStart start;
  start.voice = v.id;
  start.clip = &clip;
  start.clipName = clip.name;
  start.sourcePath = source ? source->gameObject().path() : std::string();
  start.position = v.position;
  start.gameTime = Time::time;
  start.loop = loop;
  start.paused = paused_;
  VoiceParams params = ParamsOf(v);
  plays_.push_back({start.clipName, start.sourcePath, start.position, start.gameTime, paused_, params.mute});
  if (plays_.back().heard()) ++heardSinceMark_[clip.name];
  // Drop the older half at twice the window: amortised, and the window stays whole.
  if (plays_.size() >= 2 * kPlayHistory) plays_.erase(plays_.begin(), plays_.end() - kPlayHistory);
  device_->Start(start, params);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// Measured on the audio clock, so pauses do not use up a sound: a 2 s clip started at 10 runs out
// at 12, however long a pause lies between. A loop ends only by being stopped or by losing its
// source.
bool AudioSystem::Expired(const Voice& v) const {
  if (v.hasSource && !v.source) return true;
  return !v.loop && audioTime_ - v.start >= v.length;
}

// The device is told inside the predicate, which remove_if applies exactly once to each voice. The
// test passed in must not change voices_ itself.
void AudioSystem::StopWhere(const std::function<bool(const Voice&)>& which) {
  auto end = std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    if (!which(v)) return false;
    device_->Stop(v.id);
    return true;
  });
  voices_.erase(end, voices_.end());
}

void AudioSystem::StopVoice(int voice) {
  StopWhere([voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopSource(const AudioSource& source) {
  StopWhere([&source](const Voice& v) { return v.source.get() == &source; });
}

bool AudioSystem::IsVoicePlaying(int voice) {
  // Voices that have run out stay listed until LateFrame, so being in the list is not enough; the
  // clock is brought up to date and Expired decides.
  Sync();
  for (const Voice& v : voices_)
    if (v.id == voice) return !Expired(v);
  return false;
}

bool AudioSystem::IsSourcePlaying(const AudioSource& source) {
  Sync();
  for (const Voice& v : voices_)
    if (v.source.get() == &source && !Expired(v)) return true;
  return false;
}

int AudioSystem::PlayedCount(const std::string& clipName) const {
  auto it = heardSinceMark_.find(clipName);
  return it == heardSinceMark_.end() ? 0 : it->second;
}

void AudioSystem::AddListener(AudioListener* listener) {
  // Removing it first prevents a double entry and puts the listener last in line.
  RemoveListener(listener);
  listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [listener](const Ref<AudioListener>& r) { return !r || r.get() == listener; }),
                   listeners_.end());
}

void AudioSystem::BeginFrame() { Sync(); }

void AudioSystem::LateFrame() {
  Sync();
  device_->Tick();
  // Done before the updates, so finished voices get none.
  StopWhere([this](const Voice& v) { return Expired(v); });
  for (Voice& v : voices_) device_->Update(v.id, ParamsOf(v));
  for (const Ref<AudioListener>& l : listeners_)
    if (AudioListener* listener = l.get()) {
      device_->SetListener(listener->transform().position(), listener->transform().rotation());
      // Only the first live listener is heard, the one added earliest.
      break;
    }
}

void AudioSystem::ObjectDestroyed(GameObject& g) {
  // Stops the object's voices at once instead of leaving them for Expired to find in the next
  // LateFrame.
  StopWhere([&g](const Voice& v) {
    AudioSource* s = v.source.get();
    return s && &s->gameObject() == &g;
  });
}

void AudioSystem::SceneUnloaded() {
  // Clips played at a point belong to the scene; sources kept across loads play on.
  StopWhere([](const Voice& v) { return !v.hasSource || !v.source; });
}
