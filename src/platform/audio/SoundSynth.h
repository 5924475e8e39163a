#pragma once
// Turns a short sound description into samples. The same description always
// gives the same samples (the noise comes from a seeded generator of our own).
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
template <>
struct EnumNames<Waveform> {
  static constexpr std::array names{"sine", "square", "triangle", "saw", "noise"};
};

struct Envelope {
  float attack = 0.005f;  // seconds up to full level
  float decay = 0;        // seconds down to the sustain level
  float sustain = 1;      // level 0..1 held until the release
  float release = 0.01f;  // seconds down to silence at the end
};

struct SoundNote {
  float frequency = 0;  // 0 is a rest
  float duration = 0;
};

struct SoundDescription {
  Waveform waveform = Waveform::Sine;
  float frequency = 440;
  float sweepTo = 0;   // above 0: the pitch slides from `frequency` to this over each note
  float noise = 0;     // 0..1 white noise mixed into the tone
  float duration = 0;  // seconds; from the notes when they are given
  float volume = 1;
  float lowpass = 0;   // above 0: frequencies above this Hz are taken out (12 dB an octave)
  float highpass = 0;  // above 0: frequencies below this Hz are taken out
  unsigned seed = 1;
  Envelope envelope;
  std::vector<SoundNote> notes;  // empty: one note of `frequency` for `duration`
};

namespace SoundSynth {
// Reads a description (the format is at the top of AudioClipReader.cpp);
// a wrong value throws FieldValueError.
SoundDescription Parse(const nlohmann::json& j, const std::string& what);
std::vector<float> Render(const SoundDescription& d);
// How many samples Render gives, without rendering.
size_t SampleCount(const SoundDescription& d);
// "A4" is 440 Hz; "C#5", "Eb3"; 0 when the name is not a note.
float NoteFrequency(const std::string& note);
}  // namespace SoundSynth
