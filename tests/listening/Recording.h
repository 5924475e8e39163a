#pragma once
// A sound recording as the listening test reads it: a 16-bit wave file (the
// one OpenAL Soft's wave-file writer leaves), and the measures the test
// takes of it. Times are seconds from the recording's start.
#include <optional>
#include <string>
#include <vector>

struct Recording {
  int rate = 44100;
  std::vector<std::vector<float>> channels;  // samples in -1..1

  double seconds() const { return channels.empty() ? 0 : static_cast<double>(channels[0].size()) / rate; }
  std::vector<float> Mono() const;
};

// PCM 16-bit, any channel count, plain or extensible format. A data size
// left unwritten (a writer that never closed) reads to the end of the file.
std::optional<Recording> ReadWaveFile(const std::string& path, std::string& error);

namespace Listening {
// Full scale of one 16-bit step.
constexpr float kLsb = 1.0f / 32768.0f;

// A heard clip fits the recording this well at least; an absent one less than kAbsent.
constexpr double kHeard = 0.6;
constexpr double kAbsent = 0.35;
// Silence: no sample above this.
constexpr float kQuiet = 2 * kLsb;
// Neighbouring samples at a stop differ by no more than this: above the
// steepest slope of the music (peaks near -22 dBFS in a channel, notes up
// to 880 Hz: at most 230), well below what a waveform cut off at that level
// mostly leaves (up to 2300; a cut near a zero crossing is no click).
constexpr float kMaxStopStep = 320 * kLsb;
// Under a full-screen ad the game is at least this much quieter.
constexpr double kDuckedDb = 10;

struct Match {
  double score = 0;  // normalised correlation, 1 = the very samples (at any level)
  double at = 0;     // where the clip starts, seconds
};
// Where the clip's opening (at most its first `probeSeconds`) best fits the
// signal, for starts from `from` to `to` seconds.
Match FindClip(const std::vector<float>& signal, int rate, const std::vector<float>& clip, double from, double to,
               double probeSeconds = 0.1);
// The largest difference between two neighbouring samples from `from` to
// `to`. A stretch that reaches the end of the recording counts the step from
// the last sample down to the silence after it (a device that stops there).
float MaxStep(const std::vector<float>& signal, int rate, double from, double to);
// Root mean square level from `from` to `to`, in dB below full scale.
double RmsDb(const std::vector<float>& signal, int rate, double from, double to);
// The largest magnitude from `from` to `to`.
float Peak(const std::vector<float>& signal, int rate, double from, double to);
}  // namespace Listening
