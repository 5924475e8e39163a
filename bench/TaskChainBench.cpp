// The busiest mission with its chain running, headless on one core: level 19
// (ten task spots, three blinking beacons, the family) while dinner cooks at
// the stove, with the cooking panel, its bar, the smoke and the delayed step
// pending. The step is set going again, outside the timing, each time it ends.
// Also the load of the gameplay scene straight into that level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchContent.h"
#include "level/GameManager.h"
#include "level/UIManage.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr int kLevel = 19;
constexpr float kFrame = 1.0f / 60.0f;

struct Chain {
  GameObject* mother = nullptr;
  GameObject* stove = nullptr;    // the dinner spot, Point4
  GameObject* cooking = nullptr;  // the cooking panel: up while the step runs

  bool Find() {
    Scene& scene = Runtime::Get().scene();
    mother = World::FindWithTag("Player");
    stove = scene.FindByPath("/Levels/Level19/Point4");
    cooking = scene.FindByPath("/UI/CookingPanel");
    return mother && stove && cooking;
  }
  // She steps away and walks onto the stove spot at the step's turn.
  bool StartCooking() {
    GameManager::count = 4;
    stove->SetActive(true);
    mother->transform().SetPosition({0, 0, -2.2f});
    for (int i = 0; i < 3; ++i) Runtime::Get().Frame(kFrame);  // a physics step sees her leave
    mother->transform().SetPosition(stove->transform().position());
    for (int i = 0; i < 10 && !cooking->activeSelf(); ++i) Runtime::Get().Frame(kFrame);
    return cooking->activeSelf();
  }
};

bool OpenLevel() {
  PlayerPrefs::SetInt("Level", kLevel);
  Runtime::Get().Reset();
  return Runtime::Get().LoadNow("GamePlay");
}

void BM_ChainFrame(benchmark::State& state) {
  if (!BenchSessionSetUp() || !BenchContent::SceneExists("GamePlay") || !OpenLevel()) {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  Runtime::Get().Frame(kFrame);
  UIManage::instance->TextOK();
  for (int i = 0; i < 200; ++i) Runtime::Get().Frame(kFrame);  // the husband is looked up at 3 s
  Chain chain;
  if (!chain.Find() || !chain.StartCooking()) {
    state.SkipWithError("level 19's dinner step did not start");
    return;
  }
  std::vector<double> micros;
  long restarts = 0;
  for (auto _ : state) {
    if (!chain.cooking->activeSelf()) {
      state.PauseTiming();
      chain.StartCooking();
      ++restarts;
      state.ResumeTiming();
    }
    auto begin = std::chrono::steady_clock::now();
    Runtime::Get().Frame(kFrame);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  BenchContent::ReportFrameTimes(state, micros);
  state.counters["restarts"] = static_cast<double>(restarts);
  state.counters["behaviours"] = static_cast<double>(Runtime::Get().behaviourCount());
  Runtime::Get().Reset();
}
BENCHMARK(BM_ChainFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadChainLevel(benchmark::State& state) {
  if (!BenchSessionSetUp() || !BenchContent::SceneExists("GamePlay")) {
    state.SkipWithError("no gameplay scene in the content");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(OpenLevel());
  Runtime::Get().Reset();
}
BENCHMARK(BM_LoadChainLevel)->Unit(benchmark::kMillisecond);
}  // namespace
