/*
 * Reads small JSON sound descriptions through ReadSound and measures what comes out: sample
 * counts, level, pitch, envelope, filtering, and the message when a description is refused. Two
 * helpers do the measuring over a range of samples, at 44100 samples a second. ReadSound finds a
 * clip again by its name, so the descriptions that are accepted carry different names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/FieldTraits.h"

namespace {
// Root mean square over samples from up to, but not including, to. The sum is kept in double so
// that tens of thousands of small squares do not lose precision. An empty range gives 0 instead of
// dividing by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Counts sign changes between neighbours. Zero counts as positive, so 0.3, 0, -0.2 is one
// crossing, not two.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(SoundSynth, ClipsLastWhatTheyDescribe) {
  struct Case {
    const char* json;
    size_t samples;
  };
  // At 44100 samples a second 0.1 s is 4410 samples. The tune adds up its notes and its rest: 0.25
  // + 0.5 + 0.25 s is 44100.
  const std::vector<Case> cases = {
      {R"({ "name": "len_click", "duration": 0.1 })", 4410},
      {R"({ "name": "len_sweep", "sweep": { "from": 200, "to": 900 }, "duration": 0.5 })", 22050},
      {R"({ "name": "len_tune", "notes": [ ["C4", 0.25], ["-", 0.5], [440, 0.25] ] })", 44100},
      // Each note is rounded to whole samples on its own: 3 x 14699, not 0.9999 s (44096).
      {R"({ "name": "len_thirds", "notes": [ ["C4", 0.3333], ["-", 0.3333], ["E4", 0.3333] ] })", 44097},
  };
  for (const Case& c : cases) {
    AudioClip* clip = ReadSound(c.json);
    ASSERT_NE(clip, nullptr) << c.json;
    // Its length is known before it is synthesized, when it first plays.
    EXPECT_FALSE(clip->synthesized()) << c.json;
    // One sample lasts about 0.000023 s, so this tolerance catches a length that is off by a
    // single sample. It has to come before samples(), which does the synthesis.
    EXPECT_NEAR(clip->length(), c.samples / 44100.0f, 1e-6) << c.json;
    EXPECT_EQ(clip->samples().size(), c.samples) << c.json;
    EXPECT_TRUE(clip->synthesized()) << c.json;
  }
}

TEST(SoundSynth, TheSameDescriptionGivesTheSameSamples) {
  // The % is filled in below, so the two descriptions differ in nothing but their name.
  const char* text = R"({ "name": "same_%", "waveform": "saw", "frequency": 330, "noise": 0.4,
                          "duration": 0.2, "seed": 9, "envelope": { "attack": 0.02, "release": 0.05 } })";
  std::string a = text, b = text;
  a.replace(a.find('%'), 1, "a");
  b.replace(b.find('%'), 1, "b");
  std::vector<float> first = ReadSound(a)->samples();
  std::vector<float> second = ReadSound(b)->samples();
  EXPECT_EQ(first, second);
  // The noise follows the seed, so another seed gives another sound.
  std::string c = b;
  c.replace(c.find("\"seed\": 9"), 9, "\"seed\": 10");
  // Without a name of its own this description would share same_b with the one before, and the
  // lookup by name could not tell the two apart.
  c.replace(c.find("same_b"), 6, "same_c");
  EXPECT_NE(ReadSound(c)->samples(), first);
}

TEST(SoundSynth, TonesSoundAtTheirPitchAndRestsAreSilent) {
  // With no attack or release the tone keeps its full level from the first sample to the last, so
  // the averages below need no allowance for ramps.
  AudioClip* clip = ReadSound(R"({ "name": "pitch", "volume": 0.5,
      "notes": [ [440, 1.0], ["-", 0.5] ], "envelope": { "attack": 0, "release": 0 } })");
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->samples();
  // A sine of 440 Hz crosses zero 880 times a second; its level is volume / sqrt(2).
  EXPECT_NEAR(ZeroCrossings(s, 0, 44100), 880, 2);
  EXPECT_NEAR(Rms(s, 0, 44100), 0.5f / std::sqrt(2.0f), 0.01f);
  // The rest must be exactly zero, not merely quiet. It runs from sample 44100 to the end, 22050
  // samples.
  EXPECT_EQ(Rms(s, 44100, s.size()), 0.0f);
  for (float v : s) ASSERT_LE(std::fabs(v), 0.5f + 1e-6f);
}

TEST(SoundSynth, TheEnvelopeShapesTheLevel) {
  // A square wave is always at plus or minus its full level, so its RMS over a short stretch is
  // the envelope itself.
  AudioClip* clip = ReadSound(R"({ "name": "env", "waveform": "square", "duration": 1,
      "envelope": { "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2 } })");
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->samples();
  EXPECT_NEAR(std::fabs(s[0]), 0.0f, 1e-3);
  EXPECT_NEAR(Rms(s, 4400, 4410), 1.0f, 0.01f);      // end of the attack
  EXPECT_NEAR(Rms(s, 13230, 30870), 0.5f, 0.01f);    // sustain, 0.3 to 0.7 s
  // A straight release from 0.5 over 0.2 s (8820 samples) stands at 0.5 * 200 / 8820 = 0.011 when
  // 200 samples are left, so 0.02 leaves some room.
  EXPECT_LT(Rms(s, s.size() - 200, s.size()), 0.02f);  // released
}

// An octave doubles the frequency, and a sharp equals the flat of the note above. A name that
// cannot be read, through a wrong letter or a missing octave, gives 0.
TEST(SoundSynth, NoteNames) {
  EXPECT_NEAR(SoundSynth::NoteFrequency("A4"), 440.0f, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteFrequency("A5"), 880.0f, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteFrequency("C4"), 261.626f, 1e-2);
  EXPECT_NEAR(SoundSynth::NoteFrequency("C#4"), SoundSynth::NoteFrequency("Db4"), 1e-3);
  EXPECT_EQ(SoundSynth::NoteFrequency("H2"), 0.0f);
  EXPECT_EQ(SoundSynth::NoteFrequency("A"), 0.0f);
}

// The filters take out what lies beyond them and keep what lies inside:
// a 200 Hz tone passes a 2 kHz low-pass and is stopped by a 2 kHz
// high-pass, and the other way round for a 6 kHz tone.
TEST(SoundSynth, FiltersKeepWhatIsInsideAndTakeOutWhatIsBeyond) {
  struct Case {
    const char* json;
    bool passes;
  };
  // The last cutoff is given as a note: B6 is about 1976 Hz, close enough to the 2000 Hz of the
  // others.
  const std::vector<Case> cases = {
      {R"({ "name": "f_low_in", "frequency": 200, "duration": 0.5, "lowpass": 2000 })", true},
      {R"({ "name": "f_low_out", "frequency": 6000, "duration": 0.5, "lowpass": 2000 })", false},
      {R"({ "name": "f_high_in", "frequency": 6000, "duration": 0.5, "highpass": 2000 })", true},
      {R"({ "name": "f_high_out", "frequency": 200, "duration": 0.5, "highpass": "B6" })", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    AudioClip* clip = ReadSound(c.json);
    ASSERT_NE(clip, nullptr);
    // Past the filter's settling, against the unfiltered tone's level (1/sqrt 2).
    const float level = Rms(clip->samples(), 4410, clip->samples().size() - 441) / 0.7071f;
    if (c.passes)
      EXPECT_GT(level, 0.9f);
    else
      EXPECT_LT(level, 0.12f);  // more than 18 dB down
  }
}

TEST(SoundSynth, BadDescriptionsSayWhatIsWrong) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is only a fragment of the full text, so the wording around it may change.
  const std::vector<Case> cases = {
      {R"({ "duration": 1 })", "\"name\" must be a non-empty string"},
      {R"({ "name": "x" })", "needs \"duration\""},
      {R"({ "name": "x", "duration": 500 })", "\"duration\" must be a number from"},
      {R"({ "name": "x", "duration": 1, "waveform": "organ" })", "sine, square, triangle, saw or noise"},
      {R"({ "name": "x", "duration": 1, "frequency": -5 })", "a frequency is Hz above 0"},
      {R"({ "name": "x", "duration": 1, "frequency": "Z9" })", "a frequency is Hz above 0"},
      {R"({ "name": "x", "duration": 1, "volume": 2 })", "\"volume\" must be a number from"},
      {R"({ "name": "x", "duration": 1, "envelope": { "sustain": 3 } })", "\"sustain\" must be a number from"},
      {R"({ "name": "x", "duration": 1, "sweep": { "from": 200 } })", "\"sweep\" is"},
      {R"({ "name": "x", "notes": [ ["C4"] ] })", "expected [NOTE, SECONDS]"},
      {R"({ "name": "x", "notes": [ ["C4", 1] ], "duration": 1 })", "not both"},
      {R"({ "name": "x", "duration": 1, "volumme": 1 })", "unknown key 'volumme'"},
      {R"({ "name": "x", "duration": 1, "lowpass": 0 })", "lowpass: a frequency is Hz above 0"},
      {R"({ "name": "x", "duration": 1, "highpass": "loud" })", "highpass: a frequency is Hz above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadSound(c.json);
      // Reached only when nothing was thrown. An exception of another type is not caught below and
      // fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const FieldValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
}  // namespace
