// Reads the "sounds" section of an asset file into clips. One sound:
//
//   { "name": "pickup",
//     "waveform": "square",                  sine (default), square, triangle, saw, noise
//     "frequency": 660,                      Hz, or a note name "E5" (default 440)
//     "sweep": { "from": 660, "to": 1320 },  optional pitch slide over each note
//     "noise": 0.2,                          0..1 white noise mixed into the tone
//     "duration": 0.3,                       seconds (or give "notes")
//     "volume": 0.8,                         0..1 (default 1)
//     "lowpass": 2000, "highpass": 200,      optional filters (Hz or a note name), 12 dB an octave,
//                                            to soften noise and bright waves
//     "seed": 7,                             noise generator seed (default 1)
//     "envelope": { "attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.1 } }
//
// A tune gives "notes" instead of "duration": [ ["C4", 0.25], ["-", 0.25], [523.3, 0.5] ],
// each [NOTE or Hz or "-" for a rest, SECONDS]; every note gets the envelope.
// Output is mono at 44100 Hz; the same description always gives the same samples.
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/FieldTraits.h"

namespace {
void ReadSound(const nlohmann::json& j) {
  if (!j.is_object()) throw FieldValueError("a sound must be an object");
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    throw FieldValueError("sound: \"name\" must be a non-empty string");
  const std::string name = j["name"].get<std::string>();
  SoundDescription d = SoundSynth::Parse(j, "sound '" + name + "'");
  // Rendered when it first plays: the start need not wait for every sound.
  Assets::Add(AudioClip::Later(name, SoundSynth::SampleCount(d), [d] { return SoundSynth::Render(d); }));
}
}  // namespace

void RegisterAudioClipReader() {
  AssetKinds::Register("sounds", ReadSound);
}
