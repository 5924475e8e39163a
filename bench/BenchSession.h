#pragma once
// The game's session for the benchmarks: content from the source tree (unless
// BUSYHOUSE_CONTENT names another), a store of its own, no log on stderr.
// The session is set up once; every call also puts back what one benchmark
// may have changed for the next (the services, an empty store, the seed), so
// each benchmark measures the same thing whatever ran before it.
#include <filesystem>

#include "app/GameSession.h"
#include "app/Services.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"

inline bool BenchSessionSetUp() {
  static const bool ok = [] {
    SessionOptions o;
    o.logToStderr = false;
    if (ContentPaths::Root().empty()) o.contentDir = BH_SOURCE_DIR "/content";
    o.prefsDir = (std::filesystem::temp_directory_path() / "busyhouse-bench-prefs").string();
    return GameSession::Setup(o);
  }();
  if (!ok) return false;
  Services::Install(true);
  PlayerPrefs::DeleteAll();
  Random::InitState(1);
  return true;
}
