/*
 * Decodes a wave file into float samples per channel and measures stretches of such signals.
 * ReadWaveFile walks the file's chunks and needs the layout from the format chunk before it can
 * cut the data chunk into frames; Mono averages the channels into one signal. The measures in
 * Listening keep no state and share Span, which turns seconds into sample positions within the
 * signal, so a stretch that reaches outside the recording is shortened.
 */
#include "listening/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
// Bytes are little-endian. The top byte is widened to unsigned first, since 0x80 or more shifted
// by 24 would not fit an int.
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Sample range of [from, to) seconds, clamped to the signal.
std::pair<size_t, size_t> Span(size_t size, int rate, double from, double to) {
  // Clamping comes before the cast because a negative double has no size_t value: -0.01 s becomes
  // position 0.
  auto at = [&](double t) {
    return static_cast<size_t>(std::clamp(t * rate, 0.0, static_cast<double>(size)));
  };
  return {at(from), at(to)};
}
}  // namespace

std::vector<float> Recording::Mono() const {
  if (channels.empty()) return {};
  std::vector<float> m(channels[0].size(), 0.0f);
  for (const auto& c : channels)
    for (size_t i = 0; i < m.size(); ++i) m[i] += c[i] / static_cast<float>(channels.size());
  return m;
}

std::optional<Recording> ReadWaveFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a wave file";
    return std::nullopt;
  }
  Recording r;
  int channels = 0, bits = 0;
  for (size_t i = 12; i + 8 <= d.size();) {
    const uint32_t size = U32(&d[i + 4]);
    const size_t body = i + 8;
    if (std::memcmp(&d[i], "fmt ", 4) == 0 && body + 16 <= d.size()) {
      const uint16_t format = U16(&d[body]);
      channels = U16(&d[body + 2]);
      r.rate = static_cast<int>(U32(&d[body + 4]));
      bits = U16(&d[body + 14]);
      if ((format != 1 && format != 0xFFFE) || bits != 16 || channels < 1) {
        error = path + ": only 16-bit PCM is read here";
        return std::nullopt;
      }
    } else if (std::memcmp(&d[i], "data", 4) == 0) {
      if (channels == 0) break;
      // A size of 0, of all ones or past the file's end means reading to the end; the division
      // below drops an incomplete last frame.
      size_t end = size == 0 || size == 0xFFFFFFFFu || body + size > d.size() ? d.size() : body + size;
      const size_t frames = (end - body) / (2 * static_cast<size_t>(channels));
      r.channels.assign(static_cast<size_t>(channels), std::vector<float>(frames));
      for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
          // The cast to a signed type restores negative samples: 0x8000 becomes -32768, hence
          // -1.0.
          const auto v = static_cast<int16_t>(U16(&d[body + (f * channels + c) * 2]));
          r.channels[static_cast<size_t>(c)][f] = v / 32768.0f;
        }
      return r;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte.
    i = body + size + (size & 1);
  }
  error = path + " holds no sound data";
  return std::nullopt;
}

namespace Listening {

Match FindClip(const std::vector<float>& signal, int rate, const std::vector<float>& clip, double from, double to,
               double probeSeconds) {
  const size_t n = std::min(clip.size(), static_cast<size_t>(probeSeconds * rate));
  Match best;
  if (n == 0) return best;
  double clipEnergy = 0;
  for (size_t i = 0; i < n; ++i) clipEnergy += static_cast<double>(clip[i]) * clip[i];
  if (clipEnergy <= 0) return best;
  auto [lo, hi] = Span(signal.size(), rate, from, to);
  for (size_t lag = lo; lag <= hi && lag + n <= signal.size(); ++lag) {
    double dot = 0, energy = 0;
    for (size_t i = 0; i < n; ++i) {
      const double s = signal[lag + i];
      dot += s * clip[i];
      energy += s * s;
    }
    if (energy <= 0) continue;
    // Dividing by both energies makes the level irrelevant: a clip of energy E played at 0.3 gives
    // 0.3E / sqrt(0.09E * E) = 1.
    const double score = dot / std::sqrt(energy * clipEnergy);
    if (score > best.score) best = {score, static_cast<double>(lag) / rate};
  }
  return best;
}

float MaxStep(const std::vector<float>& signal, int rate, double from, double to) {
  auto [lo, hi] = Span(signal.size(), rate, from, to);
  float step = 0;
  // Starts at 1 at the earliest, as each sample is compared with the one before it.
  for (size_t i = std::max<size_t>(lo, 1); i < hi; ++i) step = std::max(step, std::fabs(signal[i] - signal[i - 1]));
  if (!signal.empty() && hi == signal.size() && to * rate >= static_cast<double>(signal.size()))
    step = std::max(step, std::fabs(signal.back()));
  return step;
}

double RmsDb(const std::vector<float>& signal, int rate, double from, double to) {
  auto [lo, hi] = Span(signal.size(), rate, from, to);
  double sum = 0;
  for (size_t i = lo; i < hi; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  const double rms = hi > lo ? std::sqrt(sum / static_cast<double>(hi - lo)) : 0;
  // The floor keeps the logarithm finite: silence or an empty stretch gives -200 dB.
  return 20 * std::log10(std::max(rms, 1e-10));
}

float Peak(const std::vector<float>& signal, int rate, double from, double to) {
  auto [lo, hi] = Span(signal.size(), rate, from, to);
  float peak = 0;
  for (size_t i = lo; i < hi; ++i) peak = std::max(peak, std::fabs(signal[i]));
  return peak;
}

}  // namespace Listening
