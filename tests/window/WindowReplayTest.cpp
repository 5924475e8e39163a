// "Save a replay" in the real window: a player walks, drags the view, pauses
// and saves; the file lands beside the preference file, the pause screen says
// where, and it plays back headless with every digest equal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/KeyCode.h"
#include "window/WindowTestSupport.h"

namespace fs = std::filesystem;
using namespace WindowTestSupport;

namespace {
const std::string kXdotool = "/usr/bin/xdotool";

class WindowReplay : public DisplayTestInFolder {
 protected:
  void SetUp() override {
    if (access(kXdotool.c_str(), X_OK) != 0) {
      const std::string why = kXdotool + " is not installed (scripts/install-deps installs it)";
      if (DisplayRequired()) FAIL() << why;
      GTEST_SKIP() << why;
    }
    DisplayTestInFolder::SetUp();
  }
  void TearDown() override {
    if (game > 0) Kill(game);
    DisplayTestInFolder::TearDown();
  }
  // One xdotool command on our display, as a player's hand; false when it failed.
  bool Hand(const std::vector<std::string>& words) {
    std::vector<std::string> args = {kXdotool};
    args.insert(args.end(), words.begin(), words.end());
    const pid_t pid = Spawn(args, {{"DISPLAY", displayName()}});
    return pid > 0 && Wait(pid, 30) == 0;
  }
  static void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  std::vector<fs::path> Replays() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / "prefs", ec))
      if (e.path().extension() == ".replay") found.push_back(e.path());
    return found;
  }

  pid_t game = -1;
};
}  // namespace

TEST_F(WindowReplay, SaveAReplayWritesTheRunBesideThePreferencesAndItPlaysBackEqual) {
  const std::string logFile = (dir / "game.log").string();
  game = Spawn({Binary(), "--prefs", (dir / "prefs").string(), "--scene", "GamePlay", "--window", "1280x720"},
               GameEnv(displayName()), logFile);
  ASSERT_GT(game, 0);
  // The window is up once the game has drawn its first frames.
  ASSERT_TRUE(Hand({"search", "--sync", "--onlyvisible", "--name", "."})) << ReadFile(logFile);
  Pause(3);
  ASSERT_TRUE(Hand({"mousemove", "640", "507", "click", "1"}));  // the briefing's OK
  Pause(0.5);
  ASSERT_TRUE(Hand({"keydown", "w"}));
  Pause(1.5);
  ASSERT_TRUE(Hand({"keyup", "w"}));
  ASSERT_TRUE(Hand({"mousemove", "900", "400", "mousedown", "1"}));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Hand({"mousemove_relative", "--", "-12", "3"}));
  ASSERT_TRUE(Hand({"mouseup", "1"}));
  ASSERT_TRUE(Hand({"key", "Escape"}));  // the pause screen
  Pause(1);
  ASSERT_TRUE(Replays().empty());
  ASSERT_TRUE(Hand({"mousemove", "640", "513", "click", "1"}));  // "Save a replay"
  std::vector<fs::path> saved;
  for (int i = 0; i < 100 && saved.empty(); ++i, Pause(0.1)) saved = Replays();
  ASSERT_EQ(saved.size(), 1u) << "no replay beside the preference file; the game said:\n" << ReadFile(logFile);
  Pause(0.5);
  Kill(game);
  game = -1;
  EXPECT_NE(ReadFile(logFile).find("replay saved: " + saved[0].string()), std::string::npos)
      << "the path shown is not the file's:\n" << ReadFile(logFile);

  const std::string replayLog = (dir / "replay.log").string();
  const pid_t replay = Spawn({Binary(), "--replay", saved[0].string()}, {}, replayLog);
  ASSERT_GT(replay, 0);
  EXPECT_EQ(Wait(replay, 120), 0) << ReadFile(replayLog);
  const std::string said = ReadFile(replayLog);
  EXPECT_NE(said.find("every one equal; ending in scene \"GamePlay\""), std::string::npos) << said;
  // The walk and the drag are in it, read from the file rather than guessed
  // from its frame count, which follows how fast the machine drew.
  const std::string recorded = ReadFile(saved[0].string());
  EXPECT_TRUE(std::regex_search(recorded, std::regex("\n[0-9]+ k " + std::to_string(KeyCode::W) + " 1 ")))
      << "W is never pressed in the replay";
  EXPECT_TRUE(std::regex_search(recorded, std::regex("\n[0-9]+ [lv] -?[0-9]"))) << "the drag is not in the replay";
}
