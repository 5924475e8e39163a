// The game's own scenes, headless on one core: the cost of loading a scene
// and of one frame of it (logic, physics, calls, timed sequences). Levels are
// chosen through the store as the level grid does. A scene that is missing
// from the content is reported as skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
bool Exists(const std::string& scene) { return BenchContent::SceneExists(scene); }

void LoadScene(benchmark::State& state, const std::string& scene) {
  if (!BenchSessionSetUp() || !Exists(scene)) {
    state.SkipWithError(("no scene " + scene + " in the content").c_str());
    return;
  }
  PlayerPrefs::SetInt("Level", 0);
  for (auto _ : state) {
    Runtime::Get().Reset();
    benchmark::DoNotOptimize(Runtime::Get().LoadNow(scene));
  }
  state.counters["objects"] = static_cast<double>(Runtime::Get().scene().objectCount());
  Runtime::Get().Reset();
}

void SceneFrame(benchmark::State& state, const std::string& scene) {
  if (!BenchSessionSetUp() || !Exists(scene)) {
    state.SkipWithError(("no scene " + scene + " in the content").c_str());
    return;
  }
  PlayerPrefs::SetInt("Level", static_cast<int>(state.range(0)));
  Runtime::Get().Reset();
  if (!Runtime::Get().LoadNow(scene)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  for (int i = 0; i < 10; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  Time::timeScale = 1;  // past any briefing: measure the running level
  // Each frame is timed too, for the median and the 99th percentile.
  std::vector<double> micros;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    Runtime::Get().Frame(1.0f / 60.0f);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  BenchContent::ReportFrameTimes(state, micros);
  state.counters["objects"] = static_cast<double>(Runtime::Get().scene().objectCount());
  Runtime::Get().Reset();
}
}  // namespace

BENCHMARK_CAPTURE(LoadScene, GamePlay, std::string("GamePlay"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadScene, Menu, std::string("Menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneFrame, GamePlay, std::string("GamePlay"))
    ->Arg(0)->Arg(12)->Arg(19)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SceneFrame, DemoWalk, std::string("DemoWalk"))->Arg(0)->Unit(benchmark::kMicrosecond);
