#pragma once
// Sound through OpenAL Soft: clip buffers uploaded once, one positioned
// source per voice, the listener placed from the AudioListener's object, the
// global pause on every voice, and the low-pass filter through EFX
// (approximated by a quieter sound where EFX is missing).
//
// Nothing is cut off mid-waveform, which would click: a stopped voice first
// fades to silence (its gain set to 0, which the mixer ramps over one
// update) and is released a few milliseconds later; the global pause fades
// the listener out before it holds the voices; closing fades everything out. A one-shot
// that starts while the output is paused is not played at all, so it cannot
// come out late when the output resumes.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

class OpenALAudioDevice : public AudioDevice {
 public:
  // The default output device; nullptr when none opens.
  static std::unique_ptr<OpenALAudioDevice> Open();
  // An OpenAL device or, after one log line saying why, the null device.
  static std::unique_ptr<AudioDevice> OpenOrNull();
  ~OpenALAudioDevice() override;

  std::string name() const override;
  void Start(const VoiceStart& start, const VoiceParams& params) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice) override;
  void SetListener(const Vector3& position, const Quaternion& rotation) override;
  void SetPaused(bool paused) override;
  void Tick() override;
  double outputSeconds() const override;

  bool hasLowPassFilter() const;
  // Voices the device is playing now (a finished sound counts until stopped).
  int voiceCount() const;
  // Voices whose OpenAL source reports that it is playing.
  int playingSourceCount() const;
  // Voices still fading out after their stop.
  int fadingCount() const;
  // How long a fade takes here: two mixer updates.
  double fadeSeconds() const;

  struct Impl;

 private:
  explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
