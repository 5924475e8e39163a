// The window tests use only an X server of their own: one that has gone, or
// another server that answers on the same display number, is not theirs.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "window/WindowTestSupport.h"

using namespace WindowTestSupport;

namespace {
bool Eventually(const std::function<bool()>& what) {
  for (int i = 0; i < 500; ++i) {
    if (what()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(DisplayCheck, AServerThatIsGoneOrAStrangersIsNotOurs) {
  PrivateDisplay ours;
  if (!ours.Start()) {
    if (DisplayRequired()) FAIL() << ours.why();
    GTEST_SKIP() << ours.why();
  }
  ASSERT_TRUE(ours.Alive());
  const int number = std::stoi(ours.name().substr(1));
  const pid_t server = LockHolder(number);
  ASSERT_GT(server, 0);

  // Our server ends: the display is no longer ours.
  ASSERT_EQ(kill(server, SIGTERM), 0);
  EXPECT_TRUE(Eventually([&] { return !ours.Alive(); }));

  // A stranger starts on the same number and answers there: still not ours.
  const pid_t stranger = Spawn({"/usr/bin/Xvfb", ours.name(), "-screen", "0", "640x480x24", "-nolisten", "tcp"}, {});
  ASSERT_GT(stranger, 0);
  const bool strangerUp = Eventually([&] { return LockHolder(number) == stranger; });
  EXPECT_TRUE(strangerUp) << "the stranger did not take " << ours.name();
  if (strangerUp) {
    EXPECT_FALSE(ours.Alive()) << "a stranger's server was taken for ours";
  }
  Kill(stranger);
}

void Set(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

TEST(DisplayCheck, CiAsksForADisplay) {
  struct Case {
    const char* ci;
    const char* require;
    bool required;
  };
  const Case cases[] = {{nullptr, nullptr, false}, {"1", nullptr, true},  {"true", nullptr, true},
                        {"0", nullptr, false},     {"", nullptr, false},  {nullptr, "1", true},
                        {"0", "yes", true}};
  const char* savedCi = getenv("CI");
  const std::string ci = savedCi ? savedCi : "";
  const char* savedRequire = getenv("BUSYHOUSE_REQUIRE_DISPLAY");
  const std::string require = savedRequire ? savedRequire : "";
  for (const Case& c : cases) {
    Set("CI", c.ci);
    Set("BUSYHOUSE_REQUIRE_DISPLAY", c.require);
    EXPECT_EQ(DisplayRequired(), c.required) << (c.ci ? c.ci : "-") << " " << (c.require ? c.require : "-");
  }
  Set("CI", savedCi ? ci.c_str() : nullptr);
  Set("BUSYHOUSE_REQUIRE_DISPLAY", savedRequire ? require.c_str() : nullptr);
}
}  // namespace
