/*
 * Turns a JSON description of a sound into mono float samples in two steps. Parse checks every
 * value it reads and throws FieldValueError for one that is out of range, so Render does no
 * checking of its own. Render generates the notes one after another, shapes each with the
 * envelope, then filters the finished buffer. Nothing is kept between calls, so equal descriptions
 * give equal sounds.
 */
#include "platform/content/DescriptionChecks.h"
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/JsonInteger.h"

namespace {
using nlohmann::json;

constexpr float kMaxSeconds = 120;  // a whole music loop; more is a typo
constexpr float kMaxFrequency = 20000;
constexpr double kTwoPi = 6.283185307179586;

using DescriptionChecks::OnlyKeys;

// The key must be present: callers test contains() first, because [] on a const json object does
// not insert a missing key. Both limits are allowed values.
float Number(const json& j, const char* key, float lo, float hi, const std::string& what) {
  const json& v = j[key];
  if (!v.is_number() || JsonFloat(v) < lo || JsonFloat(v) > hi)
    throw FieldValueError(what + ": \"" + key + "\" must be a number from " + std::to_string(lo) + " to " +
                          std::to_string(hi));
  return JsonFloat(v);
}

float Frequency(const json& v, const std::string& what) {
  float f = 0;
  if (v.is_string()) f = SoundSynth::NoteFrequency(v.get<std::string>());
  else if (v.is_number()) f = JsonFloat(v);
  // A wrong JSON type and an unreadable note name both arrive here as 0, so this one test rejects
  // them too.
  if (!(f > 0 && f <= kMaxFrequency))
    throw FieldValueError(what + ": a frequency is Hz above 0 and up to 20000, or a note name like \"A4\"");
  return f;
}

Waveform ReadWaveform(const json& v, const std::string& what) {
  if (const auto w = EnumFromName<Waveform>(v.is_string() ? v.get<std::string>() : "")) return *w;
  throw FieldValueError(what + ": \"waveform\" must be " + EnumChoices<Waveform>());
}

Envelope ReadEnvelope(const json& j, const std::string& what) {
  if (!j.is_object()) throw FieldValueError(what + ": \"envelope\" must be an object");
  OnlyKeys(j, {"attack", "decay", "sustain", "release"}, what + " envelope");
  Envelope e;
  if (j.contains("attack")) e.attack = Number(j, "attack", 0, kMaxSeconds, what + " envelope");
  if (j.contains("decay")) e.decay = Number(j, "decay", 0, kMaxSeconds, what + " envelope");
  if (j.contains("sustain")) e.sustain = Number(j, "sustain", 0, 1, what + " envelope");
  if (j.contains("release")) e.release = Number(j, "release", 0, kMaxSeconds, what + " envelope");
  return e;
}

// A second-order Butterworth section (the audio cookbook's), run over the
// samples in place: `high` false is a low-pass, true a high-pass.
void Filter(std::vector<float>& x, float frequency, bool high) {
  // The cap at 0.45 of the sample rate keeps w at 0.9 pi or less. At pi the sine, and with it
  // alpha, would reach 0 and the filter would lose its damping.
  const double w = kTwoPi * std::min<double>(frequency, AudioClip::kFrequency * 0.45) / AudioClip::kFrequency;
  const double cw = std::cos(w), alpha = std::sin(w) / (2 * 0.7071067811865476);
  const double a0 = 1 + alpha;
  // Everything is divided by a0 up front, so the loop below needs no division per sample.
  const double b1 = (high ? -(1 + cw) : (1 - cw)) / a0;
  const double b0 = (high ? (1 + cw) / 2 : (1 - cw) / 2) / a0;
  const double b2 = b0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& v : x) {
    const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values move first, and v still holds the input here; it is overwritten only after x1
    // has taken it.
    x2 = x1, x1 = v, y2 = y1, y1 = y;
    v = static_cast<float>(y);
  }
}

std::vector<SoundNote> ReadNotes(const json& j, const std::string& what) {
  if (!j.is_array() || j.empty()) throw FieldValueError(what + ": \"notes\" must be a non-empty array");
  std::vector<SoundNote> notes;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& n = j[i];
    const std::string where = what + " notes[" + std::to_string(i) + "]";
    // The size is tested before n[1] is read, and its type before it is converted.
    if (!n.is_array() || n.size() != 2 || !n[1].is_number() || JsonFloat(n[1]) <= 0)
      throw FieldValueError(where + ": expected [NOTE, SECONDS] with a note like \"C4\", Hz or \"-\" for a rest");
    SoundNote note;
    note.duration = JsonFloat(n[1]);
    // A rest skips Frequency, which would reject "-". Render writes silence for a note whose
    // frequency is not above 0.
    bool rest = n[0].is_string() && n[0].get<std::string>() == "-";
    if (!rest) note.frequency = Frequency(n[0], where);
    notes.push_back(note);
  }
  return notes;
}

// The phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1
// at 0 through 1 at 0.5 and back. Noise has no shape here; Render supplies it.
float Wave(Waveform w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Saw: return static_cast<float>(2 * p - 1);
    case Waveform::Noise: return 0;
  }
  return 0;
}

// Level of the envelope `t` seconds into a note of `length` seconds. Phases
// longer than the note are shortened in proportion.
float Level(const Envelope& e, float t, float length) {
  float a = e.attack, d = e.decay, r = e.release;
  float sum = a + d + r;
  // For example, attack 1, decay 0.5 and release 0.5 in a note of 1 second add up to 2, so k is
  // 0.5 and they become 0.5, 0.25 and 0.25.
  if (sum > length && sum > 0) {
    float k = length / sum;
    a *= k, d *= k, r *= k;
  }
  // A phase of length 0 is never divided by: its range is empty, so the test before the division
  // fails.
  if (t < a) return t / a;
  if (t < a + d) return 1 - (1 - e.sustain) * (t - a) / d;
  if (t >= length - r && r > 0) return e.sustain * std::max(0.0f, length - t) / r;
  return e.sustain;
}
}  // namespace

float SoundSynth::NoteFrequency(const std::string& note) {
  static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  // 0 means "not a note"; lower-case letters are refused as well.
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int s = semitone[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') s += 1, ++i;
  else if (note[i] == 'b') s -= 1, ++i;
  // Exactly one octave digit must remain. The length test comes first, so "A#" is refused before a
  // character past its end is looked at.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
  int octave = note[i] - '0';
  // Semitones from A4: C4 gives 0 + 0 - 9 = -9, about 261.6 Hz. Accidentals may cross the octave:
  // "Cb4" gives -10, the same pitch as B3.
  int fromA4 = (octave - 4) * 12 + s - 9;
  return static_cast<float>(440.0 * std::pow(2.0, fromA4 / 12.0));
}

SoundDescription SoundSynth::Parse(const json& j, const std::string& what) {
  OnlyKeys(j,
           {"name", "waveform", "frequency", "sweep", "noise", "duration", "volume", "lowpass", "highpass", "seed",
            "envelope", "notes"},
           what);
  SoundDescription d;
  if (j.contains("waveform")) d.waveform = ReadWaveform(j["waveform"], what);
  if (j.contains("frequency")) d.frequency = Frequency(j["frequency"], what);
  if (j.contains("sweep")) {
    const json& s = j["sweep"];
    if (!s.is_object() || !s.contains("to")) throw FieldValueError(what + ": \"sweep\" is { \"from\": HZ, \"to\": HZ }");
    OnlyKeys(s, {"from", "to"}, what + " sweep");
    // "from" replaces a "frequency" given beside it; without "from" the sweep starts at that
    // frequency.
    if (s.contains("from")) d.frequency = Frequency(s["from"], what + " sweep");
    d.sweepTo = Frequency(s["to"], what + " sweep");
  }
  if (j.contains("noise")) d.noise = Number(j, "noise", 0, 1, what);
  if (j.contains("volume")) d.volume = Number(j, "volume", 0, 1, what);
  if (j.contains("lowpass")) d.lowpass = Frequency(j["lowpass"], what + " lowpass");
  if (j.contains("highpass")) d.highpass = Frequency(j["highpass"], what + " highpass");
  if (j.contains("seed")) {
    const auto seed = JsonExactInteger<unsigned>(j["seed"]);
    if (!seed) throw FieldValueError(what + ": \"seed\" must be a whole number from 0 to 4294967295");
    d.seed = *seed;
  }
  if (j.contains("envelope")) d.envelope = ReadEnvelope(j["envelope"], what);
  if (j.contains("notes")) {
    if (j.contains("duration")) throw FieldValueError(what + ": give \"duration\" or \"notes\", not both");
    d.notes = ReadNotes(j["notes"], what);
    for (const SoundNote& n : d.notes) d.duration += n.duration;
    // ReadNotes sets no upper limit on a single note, so the total is checked here.
    if (d.duration > kMaxSeconds) throw FieldValueError(what + ": the notes last more than 120 seconds");
  } else {
    if (!j.contains("duration")) throw FieldValueError(what + ": needs \"duration\" (seconds) or \"notes\"");
    d.duration = Number(j, "duration", 0.001f, kMaxSeconds, what);
  }
  return d;
}

namespace {
// Each note is rounded by itself, so two notes of 10.5 samples take 22, not 21. SampleCount and
// Render both count this way, which keeps the reserved size exact.
size_t NoteSamples(const SoundNote& n) { return static_cast<size_t>(std::lround(n.duration * AudioClip::kFrequency)); }
}  // namespace

size_t SoundSynth::SampleCount(const SoundDescription& d) {
  if (d.notes.empty()) return NoteSamples({d.frequency, d.duration});
  size_t count = 0;
  for (const SoundNote& n : d.notes) count += NoteSamples(n);
  return count;
}

std::vector<float> SoundSynth::Render(const SoundDescription& d) {
  std::vector<SoundNote> notes = d.notes;
  if (notes.empty()) notes.push_back({d.frequency, d.duration});
  std::vector<float> out;
  out.reserve(SampleCount(d));
  // Xorshift never leaves 0, so a seed of 0 needs another starting state.
  uint32_t noiseState = d.seed ? d.seed : 0x9E3779B9u;
  // Carried over from note to note, so the wave does not jump where the pitch changes.
  double phase = 0;
  for (const SoundNote& n : notes) {
    const size_t count = NoteSamples(n);
    if (n.frequency <= 0) {
      out.insert(out.end(), count, 0.0f);
      continue;
    }
    // With several notes, each one glides from its own pitch to the same target.
    const float to = d.sweepTo > 0 ? d.sweepTo : n.frequency;
    for (size_t i = 0; i < count; ++i) {
      // The target itself is not reached: 400 to 800 Hz over 4 samples gives 400, 500, 600, 700.
      const float f = n.frequency + (to - n.frequency) * static_cast<float>(i) / static_cast<float>(count);
      // Adding up small steps keeps the wave continuous while f changes.
      phase += static_cast<double>(f) / AudioClip::kFrequency;
      // xorshift32: the same seed gives the same noise on every machine.
      noiseState ^= noiseState << 13;
      noiseState ^= noiseState >> 17;
      noiseState ^= noiseState << 5;
      const float white = static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
      const float tone = d.waveform == Waveform::Noise ? white : Wave(d.waveform, phase);
      // A crossfade, so the sum stays within -1 to 1: tone 1 and white -1 at noise 0.25 give 0.5.
      const float mixed = tone * (1 - d.noise) + white * d.noise;
      // Time restarts with each note, and so does the envelope.
      const float t = static_cast<float>(i) / AudioClip::kFrequency;
      out.push_back(mixed * Level(d.envelope, t, n.duration) * d.volume);
    }
  }
  // Filtering the whole buffer lets a note ring on into the rest after it. With both filters set,
  // the band between them remains.
  if (d.lowpass > 0) Filter(out, d.lowpass, false);
  if (d.highpass > 0) Filter(out, d.highpass, true);
  return out;
}
