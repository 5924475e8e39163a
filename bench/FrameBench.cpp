// Cost of one frame of a furnished house: 2,000 objects, some nested, with
// 100 behaviours doing a little work each frame and a few timers and
// timed sequences running.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

class BenchFan : public Behaviour {
 public:
  bool timed = false;  // also runs a repeating call and a timed sequence
  int pulses = 0;
  float spin = 0;

  void Start() override {
    if (!timed) return;
    InvokeRepeating("Pulse", 0.1f, 0.25f);
    StartCoroutine(Blink());
  }
  void Update() override {
    spin += 90.0f * Time::deltaTime;
    transform().SetLocalEulerAngles({0, spin, 0});
    benchmark::DoNotOptimize(transform().position());
  }
  void Pulse() { ++pulses; }
  Routine Blink() {
    for (;;) {
      co_await WaitSeconds{0.2f};
      ++pulses;
      co_await NextFrame{};
    }
  }
};

const bool registered = ClassRegistry::Register<BenchFan>("BenchFan", [](ClassBuilder<BenchFan>& c) {
  c.Field("timed", &BenchFan::timed);
  c.Method("Pulse", &BenchFan::Pulse);
});

// 200 rooms of 10 objects: the room, three shelves and two items on each.
std::unique_ptr<Scene> BuildHouse() {
  auto house = std::make_unique<Scene>("BenchHouse");
  int behaviours = 0;
  for (int r = 0; r < 200; ++r) {
    GameObject* room = house->CreateObject("Room" + std::to_string(r));
    room->transform().SetLocalPosition({static_cast<float>(r % 20) * 5, 0, static_cast<float>(r / 20) * 5});
    for (int s = 0; s < 3; ++s) {
      GameObject* shelf = house->CreateObject("Shelf" + std::to_string(s), room);
      shelf->transform().SetLocalPosition({0, static_cast<float>(s), 0});
      for (int i = 0; i < 2; ++i) house->CreateObject("Item" + std::to_string(i), shelf);
    }
    if (r % 2 == 0) {  // a fan in every other room: 100 behaviours
      BenchFan* fan = room->AddComponent<BenchFan>();
      fan->timed = behaviours % 10 == 0;
      ++behaviours;
    }
  }
  return house;
}

void BM_Frame(benchmark::State& state) {
  Log::ClearSinks();
  Runtime& rt = Runtime::Get();
  rt.Reset();
  rt.Install(BuildHouse());
  rt.Frame(1.0f / 60.0f);  // everything started
  for (auto _ : state) rt.Frame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(rt.scene().objectCount());
  state.counters["behaviours"] = static_cast<double>(rt.behaviourCount());
  rt.Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
