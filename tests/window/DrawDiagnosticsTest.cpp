// What the window tells a maintainer about its own speed: with --pass-times
// the drawing benchmark says what each pass of a frame cost, and a run of
// --frames says when its first frame was shown. Runs the real binary on a
// private X server.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "window/WindowTestSupport.h"

namespace fs = std::filesystem;
using namespace WindowTestSupport;

namespace {
class DrawDiagnostics : public DisplayTestInFolder {
 protected:
  // The run's stdout and stderr.
  std::string Run(const std::vector<std::string>& extra) {
    const std::string logFile = (dir / "run.log").string();
    std::vector<std::string> args = {Binary(), "--prefs", (dir / "prefs").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = Spawn(args, GameEnv(displayName()), logFile);
    EXPECT_GT(pid, 0);
    const int code = pid > 0 ? Wait(pid, 180) : -1;
    const std::string log = ReadFile(logFile);
    EXPECT_EQ(code, 0) << log;
    return log;
  }
};

TEST_F(DrawDiagnostics, PassTimesGiveEveryPassOfTheFrameItsTime) {
  // 40 frames: the first 30 build caches and are not counted.
  const std::string log = Run({"--bench-draw", "--frames", "40", "--render-scale", "0.5", "--pass-times"});
  EXPECT_NE(log.find("time by pass"), std::string::npos) << log;
  for (const char* pass : {"game frame", "draw list", "UI layout", "clear", "depth pass", "merged scenery",
                           "other solids", "see-through", "scene scaled up", "UI drawing", "swap"}) {
    const std::regex line(std::string("\n +") + pass + " +[0-9]+\\.[0-9]+ ms +[0-9]+\\.[0-9]+ ms\n");
    EXPECT_TRUE(std::regex_search(log, line)) << "no time for the pass \"" << pass << "\" in:\n" << log;
  }
  // The passes are what the frame is made of: their medians add up to some time.
  std::smatch sum;
  ASSERT_TRUE(std::regex_search(log, sum, std::regex("sum of the medians +([0-9]+\\.[0-9]+) ms"))) << log;
  EXPECT_GT(std::stod(sum[1]), 0.0) << log;
}

TEST_F(DrawDiagnostics, WithoutPassTimesTheBenchmarkLeavesThemOut) {
  const std::string log = Run({"--bench-draw", "--frames", "40", "--render-scale", "0.5"});
  EXPECT_NE(log.find("drawing bench:"), std::string::npos) << log;
  EXPECT_EQ(log.find("time by pass"), std::string::npos) << log;
}

TEST_F(DrawDiagnostics, ARunOfFramesSaysWhenTheFirstWasShown) {
  const std::string log = Run({"--scene", "Splash", "--frames", "3"});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(log, m, std::regex("the first frame was shown ([0-9]+) ms after the program started")))
      << log;
  // Said once, for the first frame only.
  EXPECT_EQ(log.find("the first frame was shown", static_cast<size_t>(m.position(0)) + 1), std::string::npos) << log;
  EXPECT_LT(std::stol(m[1]), 120000) << log;
}
}  // namespace
