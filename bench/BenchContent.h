#pragma once
// The game's content for the benchmarks, set up once per run: the source
// tree's content unless BUSYHOUSE_CONTENT names another, and a store of its
// own in the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/content/ContentPaths.h"

namespace BenchContent {
inline bool SetUpOnce() {
  static bool ok = [] {
    SessionOptions o;
    o.logToStderr = false;
    if (ContentPaths::Root().empty()) o.contentDir = BH_SOURCE_DIR "/content";
    o.prefsDir = (std::filesystem::temp_directory_path() / "busyhouse-bench-prefs").string();
    return GameSession::Setup(o);
  }();
  return ok;
}

inline bool SceneExists(const std::string& scene) {
  std::error_code ec;
  return std::filesystem::exists(ContentPaths::SceneFile(scene), ec);
}

// The median and the 99th percentile of single frames, as counters.
inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
}  // namespace BenchContent
