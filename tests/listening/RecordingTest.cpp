// The listening test's own measures, on signals made here: each must tell a
// fault from its absence, or the listening test could not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "listening/Recording.h"

namespace {
constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

std::vector<float> Sine(double hz, double level, double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(level * std::sin(kTwoPi * hz * i / kRate));
  return s;
}

std::vector<float> Burst(unsigned seed, size_t n) {
  std::vector<float> s(n);
  uint32_t x = seed;
  for (float& v : s) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    v = static_cast<float>(x) / 4294967296.0f - 0.5f;
  }
  return s;
}

void Put16(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A stereo 16-bit file; `dataSize` as the header says it.
std::string WriteWave(const std::vector<int16_t>& interleaved, uint32_t dataSize) {
  const std::string path = (std::filesystem::temp_directory_path() / "busyhouse-recording-test.wav").string();
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  Put16(out, 36 + dataSize, 4);
  out << "WAVEfmt ";
  Put16(out, 16, 4);
  Put16(out, 1, 2);  // PCM
  Put16(out, 2, 2);  // stereo
  Put16(out, kRate, 4);
  Put16(out, kRate * 4, 4);
  Put16(out, 4, 2);
  Put16(out, 16, 2);
  out << "data";
  Put16(out, dataSize, 4);
  for (int16_t v : interleaved) Put16(out, static_cast<uint16_t>(v), 2);
  return path;
}

TEST(Recording, ReadsSixteenBitStereoAndAnUnfinishedFileToItsEnd) {
  const std::vector<int16_t> frames = {0, 100, -32768, 32767, 16384, -16384};
  for (uint32_t declared : {12u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(declared);
    std::string error;
    auto r = ReadWaveFile(WriteWave(frames, declared), error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->channels.size(), 2u);
    EXPECT_EQ(r->channels[0], (std::vector<float>{0.0f, -1.0f, 0.5f}));
    EXPECT_EQ(r->channels[1], (std::vector<float>{100 / 32768.0f, 32767 / 32768.0f, -0.5f}));
    EXPECT_EQ(r->rate, kRate);
  }
  const std::string text = (std::filesystem::temp_directory_path() / "busyhouse-not-a-wave.txt").string();
  std::ofstream(text) << "hello, this is no sound at all";
  std::string error;
  EXPECT_FALSE(ReadWaveFile(text, error));
  EXPECT_EQ(error, text + " is not a wave file");
}

TEST(Recording, FindsAClipWhereItStartsUnderMusicAndNotWhereItIsNot) {
  const std::vector<float> clip = Burst(7, 2000);
  std::vector<float> signal = Sine(440, 0.1, 1.0);
  const size_t at = static_cast<size_t>(0.4 * kRate);
  for (size_t i = 0; i < clip.size(); ++i) signal[at + i] += 0.3f * clip[i];  // quieter than made: level does not matter
  const Listening::Match found = Listening::FindClip(signal, kRate, clip, 0.3, 0.5);
  EXPECT_GE(found.score, Listening::kHeard);
  EXPECT_NEAR(found.at, 0.4, 1.0 / kRate);
  // Before it, and another noise at that very place, do not fit.
  EXPECT_LT(Listening::FindClip(signal, kRate, clip, 0.0, 0.35).score, Listening::kAbsent);
  EXPECT_LT(Listening::FindClip(signal, kRate, Burst(8, 2000), 0.3, 0.5).score, Listening::kAbsent);
}

TEST(Recording, AStopCutOffMidWaveIsAStepAndAFadedOneIsNot) {
  // Music at its loudest in a channel (-23 dBFS), a note of 880 Hz, stopped a
  // little after a crest.
  std::vector<float> cut = Sine(880, 0.07, 0.2);
  const size_t stop = static_cast<size_t>(0.1 * kRate) + 10;
  std::vector<float> faded = cut;
  for (size_t i = stop; i < cut.size(); ++i) cut[i] = 0;
  const size_t fade = 1024;  // one mixer update
  for (size_t i = stop; i < faded.size(); ++i)
    faded[i] *= i < stop + fade ? 1.0f - static_cast<float>(i - stop) / fade : 0.0f;
  EXPECT_GT(Listening::MaxStep(cut, kRate, 0.05, 0.2), Listening::kMaxStopStep);
  EXPECT_LE(Listening::MaxStep(faded, kRate, 0.05, 0.2), Listening::kMaxStopStep);
  // Silence is measured to the sample.
  EXPECT_GT(Listening::Peak(cut, kRate, 0.0, 0.1), Listening::kQuiet);
  EXPECT_LE(Listening::Peak(cut, kRate, 0.11, 0.2), Listening::kQuiet);
}
}  // namespace
