#pragma once
// What every mode of busyhouse sets up before the first frame: the log
// sinks, the content folder and its assets, the preference store, the random
// seed and the runtime services.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

struct SessionOptions {
  std::string prefsDir;     // "" = the user's data folder
  std::string logFile;      // "" = no log file
  // The lowest level the console and the log file show (memory sees all).
  LogLevel logLevel = LogLevel::Info;
  std::string contentDir;   // "" = found beside the executable
  std::optional<uint64_t> seed;
  bool headless = true;
  bool logToStderr = true;
  // The window reads the content's assets in its start, a file a frame
  // (GameSession::AssetLoads), so a page is never held up for all of them.
  bool assetsLater = false;
};

namespace GameSession {
// False (after saying why on stderr) when the game cannot start: no content,
// or classes whose registrations clash (ClassRegistry::Problems).
bool Setup(const SessionOptions& options);
// After a Setup with `assetsLater`: one step per asset file still to be
// read, to be run in order before the first scene loads.
std::vector<std::function<void()>> AssetLoads();
// The scene the game starts with (content/game.json "firstScene").
std::string FirstScene();
// "" while every line of the log file (--log) reached it, else a line that
// says it did not.
std::string LogFileProblem();
// The user's data folder for the preference store.
std::string DefaultPrefsDir();
}  // namespace GameSession
