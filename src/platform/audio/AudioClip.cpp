#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
  auto c = std::make_unique<AudioClip>();
  c->name = std::move(name);
  c->samples = std::move(samples);
  return c;
}
