#pragma once
// Helpers of the window tests: a private X server for the real binary, and
// starting programs with extra environment and their output in a file.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace WindowTestSupport {
// Starts `args` (args[0] is the program) with `env` added; stdout and stderr
// go to `logFile` when given. Returns the process id, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::string& logFile = "");
// Waits up to `seconds`; returns the exit code, or -1 when it did not end
// (it is then killed) or ended by a signal.
int Wait(pid_t pid, double seconds);
void Kill(pid_t pid);
std::string ReadFile(const std::string& path);

// The game's environment on a private display (software GL, no sound device).
std::map<std::string, std::string> GameEnv(const std::string& display);
// The game binary of this build, or BUSYHOUSE_BINARY when set.
std::string Binary();

// An X server of our own on the first free display from :91 to :99. A
// display counts as ours only while our Xvfb process runs and the display's
// lock file names it: another test's server that answers on the same number
// (taken between our look and our start) is never used.
class PrivateDisplay {
 public:
  ~PrivateDisplay();
  // False, with the reason in why(), when none could be started.
  bool Start();
  // Our server still runs and still holds the display.
  bool Alive() const;
  const std::string& name() const { return name_; }  // ":93"
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  int number_ = -1;
  std::string name_, why_;
};

// The process id written in the lock file of display `number`, or -1.
pid_t LockHolder(int number);

// True when a display that does not start must fail the window tests instead
// of skipping them: in CI (CI or BUSYHOUSE_REQUIRE_DISPLAY set to anything
// but 0 or empty).
bool DisplayRequired();

// The fixture of the window tests: one private display for the suite; each
// case checks it is still ours before it starts a game on it.
class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Skips the case (fails it in CI) when there is no display of our own.
  void SetUp() override;
  static const std::string& displayName() { return display->name(); }

 private:
  static inline std::unique_ptr<PrivateDisplay> display;
  static inline std::string reason;
};

// A display test whose every case has an empty folder of its own (`dir`, for
// the game's store, content copies, pictures and logs), removed after it.
class DisplayTestInFolder : public DisplayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dir;
};
}  // namespace WindowTestSupport
