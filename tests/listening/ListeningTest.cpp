// The test that listens: the game plays a scripted run (the menu and its
// switches, a button, level 1 to its end, a level failed, quitting) through
// OpenAL Soft on its wave-file writer, so no sound card or sound server is
// needed, and the recording is checked against the marks the script leaves
// in the log (tests/listening/listening_run.scn says what each mark asks).
// The run takes a minute of real time: a sound device plays at its own pace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "listening/Recording.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ContentIssue.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"

namespace fs = std::filesystem;

namespace {
using Listening::kAbsent;
using Listening::kDuckedDb;
using Listening::kHeard;
using Listening::kMaxStopStep;
using Listening::kQuiet;

struct Mark {
  std::string kind;  // heard, absent, quiet, nostep
  std::vector<std::string> args;
  std::string text;
  double at = 0;
};

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListeningTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::path(BH_BINARY_DIR) / "listening";
    fs::create_directories(dir_);
    wav_ = dir_ / "run.wav";
    const fs::path log = dir_ / "run.log", conf = dir_ / "alsoft.conf";
    fs::remove(wav_);
    fs::remove(log);
    // The writer's own settings: 16-bit stereo at the clips' rate (nothing is
    // resampled), and neither dither nor the output limiter, which would hide
    // a sample that clips.
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
                           "output-limiter = false\ndither = false\nhrtf = false\n[wave]\nfile = "
                        << wav_.string() << "\n";
    const std::string command = "ALSOFT_CONF='" + conf.string() + "' ALSOFT_DRIVERS=wave BUSYHOUSE_CONTENT='" +
                                std::string(BH_SOURCE_DIR) + "/content' '" + std::string(BH_BINARY_DIR) +
                                "/busyhouse' --headless --sound-device --log '" + log.string() +
                                "' --scenario '" + std::string(BH_SOURCE_DIR) +
                                "/tests/listening/listening_run.scn' > '" + (dir_ / "run.out").string() + "' 2>&1";
    runStatus_ = std::system(command.c_str());
    logText_ = ReadAll(log);
    for (const std::string& line : Split(logText_, '\n')) {
      const std::string head = "sound mark ";
      const size_t at = line.rfind(" at ");
      if (line.rfind(head, 0) != 0 || at == std::string::npos) continue;
      Mark m;
      m.text = line.substr(head.size(), at - head.size());
      std::vector<std::string> parts = Split(m.text, ':');
      m.kind = parts[0];
      m.args.assign(parts.begin() + 1, parts.end());
      m.at = std::atof(line.c_str() + at + 4);
      marks_.push_back(m);
    }
    std::string error;
    if (auto r = ReadWaveFile(wav_.string(), error)) recording_ = std::move(*r);
    readError_ = error;
    mono_ = recording_.Mono();

    ContentPaths::SetRoot(std::string(BH_SOURCE_DIR) + "/content");
    ContentIssues issues(false);
    SceneLoader::LoadAssets(issues);
  }

  struct Finding {
    bool holds = false;
    std::string what;  // the measure taken
  };
  static Finding Check(const Mark& m, const Mark* before, const Mark* after) {
    const int rate = recording_.rate;
    auto number = [&](size_t i) { return i < m.args.size() ? std::atof(m.args[i].c_str()) : 0.0; };
    char buf[256];
    if (m.kind == "heard" || m.kind == "absent") {
      const AudioClip* clip = m.args.empty() ? nullptr : Assets::Find<AudioClip>(m.args[0]);
      if (!clip) return {false, "no clip named in the mark"};
      const Listening::Match found = Listening::FindClip(mono_, rate, clip->samples(), m.at + number(1), m.at + number(2));
      std::snprintf(buf, sizeof buf, "best fit %.2f at %.3f s", found.score, found.at);
      return {m.kind == "heard" ? found.score >= kHeard : found.score < kAbsent, buf};
    }
    if (m.kind == "quiet" || m.kind == "nostep") {
      Finding f{true, ""};
      for (size_t c = 0; c < recording_.channels.size(); ++c) {
        const auto& ch = recording_.channels[c];
        const double to = m.at + number(0);
        if (m.kind == "quiet") {
          const float peak = Listening::Peak(ch, rate, m.at, to);
          std::snprintf(buf, sizeof buf, "channel %zu peaks at %.0f steps of 16 bits; ", c, peak / Listening::kLsb);
          f.holds = f.holds && peak <= kQuiet;
        } else {
          // From a little before the mark: the output clock counts what has
          // been mixed, so a change asked for at the mark is heard from it on.
          const float step = Listening::MaxStep(ch, rate, m.at - 0.01, to);
          std::snprintf(buf, sizeof buf, "channel %zu jumps by %.0f steps of 16 bits at most; ", c,
                        step / Listening::kLsb);
          f.holds = f.holds && step <= kMaxStopStep;
        }
        f.what += buf;
      }
      return f;
    }
    if (m.kind == "louder") return {true, ""};  // measured with its "quieter" neighbour
    if (m.kind == "quieter") {
      if (!before || !after) return {false, "no \"louder\" stretch on both sides"};
      auto level = [&](const Mark& x) { return Listening::RmsDb(mono_, rate, x.at, x.at + std::atof(x.args[0].c_str())); };
      const double under = level(m), louderBefore = level(*before), louderAfter = level(*after);
      std::snprintf(buf, sizeof buf, "%.1f dB, against %.1f dB before and %.1f dB after", under, louderBefore,
                    louderAfter);
      return {under <= louderBefore - kDuckedDb && under <= louderAfter - kDuckedDb, buf};
    }
    return {false, "unknown kind of mark"};
  }

  static inline fs::path dir_, wav_;
  static inline int runStatus_ = -1;
  static inline std::string logText_, readError_;
  static inline std::vector<Mark> marks_;
  static inline Recording recording_;
  static inline std::vector<float> mono_;
};

// One test, so that ctest records the run once.
TEST_F(ListeningTest, TheScriptedRunSoundsAsItShould) {
  SCOPED_TRACE("the recording " + wav_.string());
  EXPECT_EQ(runStatus_, 0) << ReadAll(dir_ / "run.out");
  ASSERT_TRUE(readError_.empty()) << readError_;
  // The device is named once in the log, and it is not the silent stand-in.
  size_t named = 0;
  for (size_t p = logText_.find("audio: sound device \""); p != std::string::npos;
       p = logText_.find("audio: sound device \"", p + 1))
    ++named;
  EXPECT_EQ(named, 1u);
  EXPECT_EQ(logText_.find("no sound device could be opened"), std::string::npos);
  ASSERT_FALSE(marks_.empty());
  // The recording lasts as long as the run: the device's clock lines the marks up with it.
  EXPECT_GT(recording_.seconds(), marks_.back().at);
  EXPECT_LT(recording_.seconds(), marks_.back().at + 5);

  // Each marked moment sounds as the script says.
  for (size_t i = 0; i < marks_.size(); ++i) {
    const Mark& m = marks_[i];
    const Mark* before = i > 0 && marks_[i - 1].kind == "louder" ? &marks_[i - 1] : nullptr;
    const Mark* after = i + 1 < marks_.size() && marks_[i + 1].kind == "louder" ? &marks_[i + 1] : nullptr;
    const Finding f = Check(m, before, after);
    std::printf("%8.3f s  %-32s %s  %s\n", m.at, m.text.c_str(), f.holds ? "holds" : "FAILS", f.what.c_str());
    EXPECT_TRUE(f.holds) << "at " << m.at << " s, " << m.text << ": " << f.what;
  }

  // No sample clips.
  for (size_t c = 0; c < recording_.channels.size(); ++c) {
    const float peak = Listening::Peak(recording_.channels[c], recording_.rate, 0, recording_.seconds());
    std::printf("channel %zu peaks at %.1f dBFS\n", c, 20 * std::log10(std::max(peak, 1e-9f)));
    // 16 bits clip at 32767 (up) and -32768 (down).
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "channel " << c << " clips";
  }
}
}  // namespace
