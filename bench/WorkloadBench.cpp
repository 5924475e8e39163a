// Workload W, the frame cost we compare with other engines (the same scene is
// built in each): bench/WorkloadW.json holds 2,000 plain objects in 25 groups
// of 80, 100 behaviours that read the player every frame, 50 trigger boxes
// (1 x 2 x 1 m at x = -25 ... 24) that a capsule crosses back and forth at
// 4 sin(t) m/s, 200 resting 0.4 m boxes on a 100 x 1 x 100 floor and one
// repeating 1 s call. Frames are a fixed 1/60 s, physics runs 50 steps a
// second; after 300 warm-up frames, 6,000 frames are timed from the start of
// one to the start of the next. It prints the median (sorted[n/2]), the 99th
// percentile (sorted[n*99/100]) and the counts that show it ran.
//
// WorkloadW/8 builds 8 copies of everything but the clock and the mover, each
// on its own floor 120 m further along z: the mover only crosses the first
// row of triggers, so the extra objects, boxes and triggers all rest. How the
// median grows from /1 to /8 shows what resting things cost.
//
//   taskset -c 5 ./build/bench/busyhouse_bench --benchmark_filter=WorkloadW
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"

namespace {

struct Counts {
  long long updates = 0, ticks = 0, entries = 0, exits = 0;
};
Counts counts;

// The player's body: walks back and forth through the row of trigger boxes.
class WorkloadMover : public Behaviour {
 public:
  float forward = 0;
  void FixedUpdate() override {
    t += Time::fixedDeltaTime;
    forward = 0.5f;
    GetComponent<CharacterBody>()->Move({std::sin(t) * 4.0f * Time::fixedDeltaTime, 0, 0});
  }

 private:
  float t = 0;
};

// A per-frame behaviour: reads a value from the player and writes a flag,
// like a companion that walks when the mother walks.
class WorkloadWorker : public Behaviour {
 public:
  Ref<WorkloadMover> player;
  bool walking = false;
  void Update() override {
    walking = player->forward > 0.1f;
    ++counts.updates;
  }
};

class WorkloadArea : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++counts.entries; }
  void OnTriggerExit(Collider&) override { ++counts.exits; }
};

class WorkloadClock : public Behaviour {
 public:
  void Start() override { InvokeRepeating("Tick", 1.0f, 1.0f); }
  void Tick() { ++counts.ticks; }
};

const bool registered = ClassRegistry::Register<WorkloadMover>("WorkloadMover", [](ClassBuilder<WorkloadMover>&) {}) &&
                        ClassRegistry::Register<WorkloadWorker>("WorkloadWorker", [](ClassBuilder<WorkloadWorker>& c) {
                          c.Field("player", &WorkloadWorker::player).Required();
                        }) &&
                        ClassRegistry::Register<WorkloadArea>("WorkloadArea", [](ClassBuilder<WorkloadArea>&) {}) &&
                        ClassRegistry::Register<WorkloadClock>("WorkloadClock", [](ClassBuilder<WorkloadClock>& c) {
                          c.Method("Tick", &WorkloadClock::Tick);
                        });

constexpr int kWarmUp = 300;
constexpr int kTimed = 6000;
constexpr float kFrame = 1.0f / 60.0f;

// The scene file for `copies` times the workload; the file itself for one.
std::string ScaledScene(int copies) {
  const std::string source = BH_SOURCE_DIR "/bench/WorkloadW.json";
  if (copies <= 1) return source;
  std::ifstream in(source);
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded()) return source;  // the load below reports it
  nlohmann::json objects = nlohmann::json::array();
  for (const nlohmann::json& o : scene["objects"]) {
    objects.push_back(o);
    const std::string name = o.value("name", "");
    if (name == "Bench" || name == "Mover") continue;
    for (int k = 1; k < copies; ++k) {
      nlohmann::json copy = o;
      copy["name"] = name + "_" + std::to_string(k);
      nlohmann::json at = o.value("position", nlohmann::json::array({0, 0, 0}));
      at[2] = at[2].get<double>() + 120.0 * k;
      copy["position"] = at;
      objects.push_back(std::move(copy));
    }
  }
  scene["objects"] = std::move(objects);
  const std::string path = BH_BINARY_DIR "/WorkloadW_x" + std::to_string(copies) + ".json";
  std::ofstream(path) << scene.dump();
  return path;
}

void BM_WorkloadW(benchmark::State& state) {
  if (!BenchSessionSetUp()) {
    state.SkipWithError("no content");
    return;
  }
  Runtime& rt = Runtime::Get();
  rt.Reset();
  ContentIssues issues(false);
  const std::string path = ScaledScene(static_cast<int>(state.range(0)));
  auto scene = SceneLoader::BuildFile(path, "WorkloadW", issues);
  if (!scene || !issues.empty()) {
    for (const ContentIssue& i : issues.all()) std::fprintf(stderr, "%s\n", i.Text().c_str());
    state.SkipWithError((path + " did not load").c_str());
    return;
  }
  const size_t objects = scene->objectCount();
  rt.Install(std::move(scene));
  Time::fixedDeltaTime = 1.0f / 50.0f;
  counts = {};

  std::vector<double> samples;
  samples.reserve(kTimed);
  for (auto _ : state) {
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= kWarmUp + kTimed; ++frame) {
      rt.Frame(kFrame);
      auto now = std::chrono::steady_clock::now();
      if (frame > kWarmUp) samples.push_back(std::chrono::duration<double, std::micro>(now - last).count());
      last = now;
    }
  }
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  const double p99 = samples[samples.size() * 99 / 100];
  std::printf("busyhouse workload W x%d: objects=%zu frames=%zu median_us=%.1f p99_us=%.1f updates=%lld ticks=%lld "
              "entries=%lld exits=%lld\n",
              static_cast<int>(state.range(0)), objects, samples.size(), median, p99, counts.updates, counts.ticks, counts.entries, counts.exits);
  std::fflush(stdout);
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  state.counters["entries"] = static_cast<double>(counts.entries);
  rt.Reset();
}
BENCHMARK(BM_WorkloadW)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
