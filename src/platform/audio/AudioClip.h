#pragma once
// A sound: mono PCM at 44100 Hz, samples in -1..1. Clips are synthesized from
// short descriptions in the asset files (SoundSynth.h), so the game ships no
// recordings. A described clip knows its length at once and is synthesized
// when its samples are first asked for (the first time it plays), so the
// game starts without rendering every sound it might play.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

class AudioClip : public Asset {
 public:
  static constexpr int kFrequency = 44100;

  // Synthesizes the clip first if it has not been.
  const std::vector<float>& samples() const;
  void SetSamples(std::vector<float> samples);
  // Whether the samples exist yet (a described clip not played so far: no).
  bool synthesized() const { return !render_; }

  float length() const { return static_cast<float>(count_) / kFrequency; }
  size_t sampleCount() const { return count_; }
  int frequency() const { return kFrequency; }
  int channels() const { return 1; }
  // 16-bit copy for devices that take integers.
  std::vector<int16_t> ToInt16() const;

  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples);
  // A clip of `count` samples that `render` gives when first needed; it must
  // give exactly that many.
  static std::unique_ptr<AudioClip> Later(std::string name, size_t count, std::function<std::vector<float>()> render);

 private:
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;  // empty once synthesized
  size_t count_ = 0;
};
