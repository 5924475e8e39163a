#pragma once
// A fresh runtime with the physics service, and small builders for the
// scenes the physics tests need.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

// Writes down every report its object gets, as "enter Other", "exit Other"
// and "hit Other".
class Recorder : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
  void OnCollisionEnter(Collision& c) override {
    events.push_back("hit " + c.gameObject->name);
    hits.push_back(c);
  }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
  std::vector<std::string> events;
  std::vector<Collision> hits;
};

class PhysicsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Runtime::Get().AddService(&PhysicsWorld::Instance());
    Physics::SetGravity({0, -9.81f, 0});
  }
  void TearDown() override {
    TestWorld::TearDown();  // the service still hears of the objects going
    Runtime::Get().RemoveService(&PhysicsWorld::Instance());
  }

  // A box collider at `position`; not live yet, so callers can add more.
  GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* g = Make(name);
    g->transform().SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return g;
  }
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* g = MakeBox(name, position, size, trigger);
    Live(g);
    return g;
  }
  // A ball with a rigid body, floating unless gravity is asked for.
  GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.25f, bool gravity = false,
                   bool kinematic = false) {
    GameObject* g = Make(name);
    g->transform().SetPosition(position);
    g->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    rb->isKinematic = kinematic;
    Live(g);
    return g;
  }
  // The mother: feet at `position`, standing 1.8 tall with a radius of 0.3.
  GameObject* Mother(Vector3 position) {
    GameObject* g = Make("Mother");
    g->tag = "Player";
    g->transform().SetPosition(position);
    g->AddComponent<CharacterBody>();
    Live(g);
    return g;
  }
  // A wide floor whose top is at y = 0.
  GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
  Recorder* Listen(GameObject* g) { return g->AddComponent<Recorder>(); }
  // Runs until `n` physics steps have run.
  void Steps(int n) {
    long long until = PhysicsWorld::Instance().stepCount() + n;
    for (int i = 0; i < 10 * n + 10 && PhysicsWorld::Instance().stepCount() < until; ++i) Frames(1);
  }
};
