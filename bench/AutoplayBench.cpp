// The unattended player through every level at full speed, headless: how
// many times faster than real time the game plays (game seconds played per
// wall second), and how many levels it completed on the way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/GameSession.h"
#include "app/autoplay/ScratchStore.h"
#include "app/autoplay/AutoPlayer.h"
#include "platform/content/ContentPaths.h"
#include "platform/core/Runtime.h"

namespace {
void AutoplayAllLevels(benchmark::State& state) {
  SessionOptions o;
  o.logToStderr = false;
  if (ContentPaths::Root().empty()) o.contentDir = BH_SOURCE_DIR "/content";
  // A store of its own, as `busyhouse --autoplay` plays with.
  ScratchStore store("busyhouse-bench-autoplay");
  const std::filesystem::path prefs = store.path();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& e : std::filesystem::directory_iterator(prefs)) std::filesystem::remove_all(e.path());
    o.prefsDir = prefs.string();
    if (!GameSession::Setup(o)) {
      state.SkipWithError("no content");
      return;
    }
    Runtime::Get().Reset();
    state.ResumeTiming();
    AutoPlayer bot(1, 25);
    const auto begin = std::chrono::steady_clock::now();
    PlayHeadless(bot, 1);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double game = 0;
    for (const LevelOutcome& l : bot.outcomes()) game += l.gameSeconds;
    state.counters["completed"] = bot.Completed();
    state.counters["game_s"] = game;
    state.counters["times_real_time"] = wall > 0 ? game / wall : 0;
  }
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  Runtime::Get().Reset();
}
}  // namespace

BENCHMARK(AutoplayAllLevels)->Unit(benchmark::kSecond)->Iterations(1);
