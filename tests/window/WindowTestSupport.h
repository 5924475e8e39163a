#pragma once
// Helpers of the window tests: a private X server for the real binary, and
// starting programs with extra environment and their output in a file.
#include <sys/types.h>

#include <map>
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

// An X server on the first free display from :91 to :99.
class PrivateDisplay {
 public:
  ~PrivateDisplay();
  // False, with the reason in why(), when none could be started.
  bool Start();
  const std::string& name() const { return name_; }  // ":93"
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string name_, why_;
};
}  // namespace WindowTestSupport
