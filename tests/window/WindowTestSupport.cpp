/*
 * Runs the real game as a child process on an X server of the tests' own. A suite starts one
 * PrivateDisplay and shares it among its tests; before each test the fixture checks that the
 * server still lives, and otherwise skips, or fails where a display is required. Tests hand the
 * display's name through GameEnv to Spawn, then end the child with Wait or Kill, which also reap
 * it, so a pid must not be used after either.
 */
#include "window/WindowTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TempFolderPath.h"

extern char** environ;

namespace WindowTestSupport {

// Values in env replace inherited ones of the same name. args must not be empty, and its first
// entry is a path, since posix_spawn does not search PATH. Returns -1 when the start fails.
pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::string& logFile) {
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const size_t eq = kv.find('=');
    if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) all[k] = v;
  std::vector<std::string> envText;
  for (const auto& [k, v] : all) envText.push_back(k + "=" + v);
  // These hold bare pointers into args and envText, so envText must be complete first: growing it
  // later would move its strings.
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string target = logFile.empty() ? "/dev/null" : logFile;
  posix_spawn_file_actions_addopen(&actions, 1, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open of descriptor 1: error output then shares that file and its offset, and
  // neither stream overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Gives the exit code, or -1 if the child died by a signal, cannot be waited for or ran out of
// time.
int Wait(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill(pid);
  return -1;
}

void Kill(pid_t pid) {
  // kill with 0 would signal our own process group, and with -1 every process we may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Up to 100 waits of 20 ms give the child about two seconds to end by itself before SIGKILL.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The game's environment on the private display. Under the address
// sanitizer, leak reports of the child are off: the GL driver and the desktop
// bus keep a few allocations past exit (in unloaded modules) that are not the
// game's; this program's own cases still check for leaks.
std::map<std::string, std::string> GameEnv(const std::string& display) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {{"DISPLAY", display},
          {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"ALSOFT_DRIVERS", "null"},
          {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0"}};
}

std::string Binary() {
  const char* over = std::getenv("BUSYHOUSE_BINARY");  // to try an installed or other build
  return over && *over ? over : BH_BINARY_DIR "/busyhouse";
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
// Really connects, because a socket file left by a dead server still exists but refuses
// connections.
bool Accepts(int display) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}
}  // namespace

PrivateDisplay::~PrivateDisplay() { Kill(pid_); }

// The X server writes its process id into this lock file; -1 means no readable owner.
pid_t LockHolder(int number) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = -1;
  if (!(lock >> pid) || pid <= 0) return -1;
  return static_cast<pid_t>(pid);
}

bool PrivateDisplay::Alive() const {
  if (pid_ <= 0 || number_ < 0) return false;
  // Looks without reaping: a reaped id may be given to another process,
  // which Kill must then never reach.
  siginfo_t info{};
  // With WNOHANG a child still running leaves si_pid at the 0 set above.
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
    return false;  // ended (or not ours to wait for)
  return LockHolder(number_) == pid_ && Accepts(number_);
}

bool PrivateDisplay::Start() {
  const std::string xvfb = "/usr/bin/Xvfb";
  if (!Exists(xvfb)) {
    why_ = xvfb + " is not installed (scripts/install-deps installs it)";
    return false;
  }
  for (int n = 91; n <= 99; ++n) {
    // A lock file alone counts as taken, even if nothing answers on that number.
    if (Exists("/tmp/.X" + std::to_string(n) + "-lock") || Accepts(n)) continue;
    const std::string display = ":" + std::to_string(n);
    pid_ = Spawn({xvfb, display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {});
    if (pid_ < 0) continue;
    number_ = n;
    bool ended = false;
    for (int tries = 0; tries < 500 && !ended; ++tries) {  // up to 10 s
      // Answering is not enough: a stranger may have taken the number first.
      if (Alive()) {
        name_ = display;
        return true;
      }
      int status = 0;
      ended = waitpid(pid_, &status, WNOHANG) == pid_;  // taken meanwhile: try the next
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // When ended is true, waitpid has already reaped the child and its id may be reused, so Kill
    // must not get it.
    if (!ended) Kill(pid_);
    pid_ = -1;
    number_ = -1;
  }
  why_ = "no X display from :91 to :99 could be started";
  return false;
}

// Empty and "0" count as not set; other text, even "false", makes the display required.
bool DisplayRequired() {
  for (const char* name : {"CI", "BUSYHOUSE_REQUIRE_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v && std::string(v) != "0") return true;
  }
  return false;
}

void DisplayTest::SetUpTestSuite() {
  reason.clear();
  display = std::make_unique<PrivateDisplay>();
  if (!display->Start()) reason = display->why();
}

void DisplayTest::TearDownTestSuite() { display.reset(); }

void DisplayTest::SetUp() {
  // reason is shared by the suite, so once the server is lost the remaining tests stop here too.
  if (reason.empty() && !display->Alive())
    reason = "our X server on " + display->name() + " is gone or no longer holds the display";
  if (reason.empty()) return;
  if (DisplayRequired()) FAIL() << reason;
  GTEST_SKIP() << reason;
}

void DisplayTestInFolder::SetUp() {
  DisplayTest::SetUp();
  // A skip or failure only returns from the base SetUp, so it is checked again here. dir then
  // stays empty, which TearDown relies on.
  if (IsSkipped() || HasFatalFailure()) return;
  dir = TempFolderPath(std::string("bh-window-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

void DisplayTestInFolder::TearDown() {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

}  // namespace WindowTestSupport
