#pragma once
// A sound: mono PCM at 44100 Hz, samples in -1..1. Clips are synthesized from
// short descriptions in the asset files (SoundSynth.h), so the game ships no
// recordings.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

class AudioClip : public Asset {
 public:
  static constexpr int kFrequency = 44100;

  std::vector<float> samples;

  float length() const { return static_cast<float>(samples.size()) / kFrequency; }
  int frequency() const { return kFrequency; }
  int channels() const { return 1; }
  // 16-bit copy for devices that take integers.
  std::vector<int16_t> ToInt16() const;

  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples);
};
