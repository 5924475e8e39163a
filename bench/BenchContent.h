#pragma once
// Helpers of the scene benchmarks: whether the content has a scene, and the
// median and 99th percentile of single frames as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "platform/content/ContentPaths.h"

namespace BenchContent {
inline bool SceneExists(const std::string& scene) {
  std::error_code ec;
  return std::filesystem::exists(ContentPaths::SceneFile(scene), ec);
}

inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
}  // namespace BenchContent
