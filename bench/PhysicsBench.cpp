// Headless frame cost of a busy room: 200 rigid bodies on a floor, 50
// trigger volumes among them and the mother walking through, as the physics
// service adds it to every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kBodies = 200;
constexpr int kTriggers = 50;

// Walks the mother round in a circle, as the character mover would.
class Walker : public Behaviour {
 public:
  void Update() override {
    angle += Time::deltaTime;
    Vector3 step(std::cos(angle) * 2 * Time::deltaTime, -0.05f, std::sin(angle) * 2 * Time::deltaTime);
    GetComponent<CharacterBody>()->Move(step);
  }
  float angle = 0;
};

GameObject* Place(const std::string& name, Vector3 at) {
  GameObject* g = Runtime::Get().scene().CreateObject(name);
  g->transform().SetPosition(at);
  return g;
}

void BuildRoom() {
  GameObject* floor = Place("Floor", {0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
  Runtime::Get().GoLive(*floor);
  for (int i = 0; i < kBodies; ++i) {
    // A 20 x 10 grid of crates and balls just above the floor.
    GameObject* g = Place("Body" + std::to_string(i), {(i % 20) * 1.5f - 15, 0.45f, (i / 20) * 1.5f - 7});
    if (i % 2) g->AddComponent<SphereCollider>()->radius = 0.4f;
    else g->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
    g->AddComponent<Rigidbody>();
    Runtime::Get().GoLive(*g);
  }
  for (int i = 0; i < kTriggers; ++i) {
    GameObject* g = Place("Zone" + std::to_string(i), {(i % 10) * 3.0f - 15, 0.5f, (i / 10) * 3.0f - 6});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {1.5f, 1, 1.5f};
    box->isTrigger = true;
    Runtime::Get().GoLive(*g);
  }
  GameObject* mother = Place("Mother", {0, 0, 8});
  mother->tag = "Player";
  mother->AddComponent<CharacterBody>();
  mother->AddComponent<Walker>();
  Runtime::Get().GoLive(*mother);
}

// Leaves the runtime's services as it found them: a game session set up by
// an earlier benchmark keeps its physics for the ones after this.
struct Room {
  bool hadPhysics = false;
  Room() {
    Log::ClearSinks();
    Runtime::Get().Reset();
    const auto& services = Runtime::Get().services();
    hadPhysics = std::find(services.begin(), services.end(), &PhysicsWorld::Instance()) != services.end();
    Runtime::Get().AddService(&PhysicsWorld::Instance());
    BuildRoom();
  }
  ~Room() {
    Runtime::Get().Reset();
    if (!hadPhysics) Runtime::Get().RemoveService(&PhysicsWorld::Instance());
  }
};

// The bodies have come to rest (most frames of play).
void BM_PhysicsFrameSettled(benchmark::State& state) {
  Room room;
  for (int i = 0; i < 300; ++i) Runtime::Get().Frame(1 / 60.f);
  for (auto _ : state) Runtime::Get().Frame(1 / 60.f);
}
BENCHMARK(BM_PhysicsFrameSettled)->Unit(benchmark::kMicrosecond);

// Every body kept moving: the worst case.
void BM_PhysicsFrameBusy(benchmark::State& state) {
  Room room;
  std::vector<Rigidbody*> bodies;
  Runtime::Get().scene().Visit([&](GameObject& g) {
    if (auto* rb = g.GetComponent<Rigidbody>()) bodies.push_back(rb);
    return true;
  });
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < bodies.size(); ++i) {
      float a = 0.1f * static_cast<float>(frame + i);
      bodies[i]->AddForce({std::cos(a) * 0.2f, 0.5f, std::sin(a) * 0.2f}, ForceMode::VelocityChange);
    }
    Runtime::Get().Frame(1 / 60.f);
  }
}
BENCHMARK(BM_PhysicsFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
