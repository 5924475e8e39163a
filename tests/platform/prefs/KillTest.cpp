// A player can lose power or have the game killed at any moment. A child
// process writes without pause while the test kills it at random moments;
// every time, the store left behind must read cleanly and hold either the
// state before or after the interrupted write.
// Only where a process can be forked and killed: the web build has neither,
// so it leaves this test out.
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "PrefsFixture.h"
#include "platform/prefs/PrefsFile.h"

namespace {
constexpr int kKills = 150;
constexpr int kFiller = 200;  // makes each write long enough to be cut in the middle

std::string FillerKey(int i) { return "filler-" + std::to_string(i); }

// Child: continues the count from what is stored, then writes a and b in turn
// for ever, telling the parent through the pipe after each finished pair.
[[noreturn]] void RunWriter(const std::string& dir, int readyFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Log::ClearSinks();
  fcntl(readyFd, F_SETFL, O_NONBLOCK);
  PlayerPrefs::Open(dir);
  int n = PlayerPrefs::GetInt("a");
  for (int round = 0; round < 1000000; ++round) {
    ++n;
    PlayerPrefs::SetInt("a", n);
    PlayerPrefs::SetInt("b", n);
    char byte = 'x';
    (void)!write(readyFd, &byte, 1);
  }
  _exit(3);  // never killed: the parent has gone wrong
}

bool WaitForFirstPair(int fd) {
  char byte;
  for (;;) {
    ssize_t n = read(fd, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}
}  // namespace

TEST_F(PrefsTest, KilledWriterLeavesOldOrNewStateEveryTime) {
  std::map<std::string, int> seed;
  for (int i = 0; i < kFiller; ++i) seed[FillerKey(i)] = i * 7 - 300;
  WriteBytes(File(), PrefsFile::Serialize(seed));

  std::mt19937 rng(0xB05E);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int lastA = 0;
  int cutBetweenPair = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(dir, fds[1]);
    }
    close(fds[1]);
    const bool progressed = WaitForFirstPair(fds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fds[0]);
    ASSERT_TRUE(progressed) << "writer died before finishing a write, kill " << round;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << round;

    log->Clear();
    PlayerPrefs::Open(dir);
    ASSERT_EQ(ErrorCount(), 0) << log->lines[0].text;
    const int a = PlayerPrefs::GetInt("a");
    const int b = PlayerPrefs::GetInt("b");
    ASSERT_TRUE(b == a || b == a - 1) << "a=" << a << " b=" << b << " after kill " << round;
    ASSERT_GT(a, lastA) << "a finished write was lost after kill " << round;
    ASSERT_EQ(PlayerPrefs::values().size(), seed.size() + 2);
    for (const auto& [k, v] : seed) ASSERT_EQ(PlayerPrefs::GetInt(k), v) << k;
    cutBetweenPair += b != a;
    lastA = a;
    PlayerPrefs::Close();
  }
  EXPECT_FALSE(std::filesystem::exists(File() + ".broken-1"));
  RecordProperty("KillsBetweenTheTwoWrites", cutBetweenPair);
}

#endif  // __EMSCRIPTEN__
