#pragma once
// The game's session for the benchmarks, set up once: content from the
// source tree (unless BUSYHOUSE_CONTENT names another), a store of its own,
// no log on stderr.
#include <filesystem>

#include "app/GameSession.h"
#include "platform/content/ContentPaths.h"

inline bool BenchSessionSetUp() {
  static const bool ok = [] {
    SessionOptions o;
    o.logToStderr = false;
    if (ContentPaths::Root().empty()) o.contentDir = BH_SOURCE_DIR "/content";
    o.prefsDir = (std::filesystem::temp_directory_path() / "busyhouse-bench-prefs").string();
    return GameSession::Setup(o);
  }();
  return ok;
}
