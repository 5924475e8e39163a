/*
 * Holds a clip's samples, either set outright or rendered by a stored function on the first call
 * to samples(). The count is kept apart from the samples, so length and sampleCount answer without
 * rendering, while ToInt16 goes through samples() and sets it off.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

const std::vector<float>& AudioClip::samples() const {
  if (render_) {
    samples_ = render_();
    // Dropped only after it has returned: if rendering throws, the function stays and the next
    // call tries again.
    render_ = nullptr;
    // The length was told before the samples existed; they keep to it.
    samples_.resize(count_, 0.0f);
  }
  return samples_;
}

void AudioClip::SetSamples(std::vector<float> samples) {
  render_ = nullptr;
  samples_ = std::move(samples);
  count_ = samples_.size();
}

std::vector<int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& s = samples();
  std::vector<int16_t> out(s.size());
  // Clamping first keeps the product within 16 bits: 2.0 becomes 32767, and 0.5 becomes 16384.
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
  auto c = std::make_unique<AudioClip>();
  c->name = std::move(name);
  c->SetSamples(std::move(samples));
  return c;
}

std::unique_ptr<AudioClip> AudioClip::Later(std::string name, size_t count,
                                            std::function<std::vector<float>()> render) {
  auto c = std::make_unique<AudioClip>();
  c->name = std::move(name);
  c->count_ = count;
  c->render_ = std::move(render);
  return c;
}
