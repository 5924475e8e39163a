#pragma once
// The headless game session every scene benchmark runs in: the content of
// the source tree (unless BUSYHOUSE_CONTENT names another), a store of its
// own and the headless services.
#include <filesystem>

#include "app/GameSession.h"
#include "platform/content/ContentPaths.h"

inline bool BenchSession() {
  static bool ok = [] {
    SessionOptions o;
    o.logToStderr = false;
    if (ContentPaths::Root().empty()) o.contentDir = BH_SOURCE_DIR "/content";
    o.prefsDir = (std::filesystem::temp_directory_path() / "busyhouse-bench-prefs").string();
    return GameSession::Setup(o);
  }();
  return ok;
}
