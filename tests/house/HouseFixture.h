#pragma once
// A physics and audio world for the house fixtures: sounds by name, door
// models with their animators, the house component and the mother.
#include <memory>
#include <string>
#include <vector>

#include "house/DoorTrigger.h"
#include "house/OmbrinsEngine.h"
#include "house/OmbrinsHouse.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Asset.h"
#include "platform/physics/PhysicsFixture.h"

class HouseTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    AudioSystem::Instance().Reset();
    Runtime::Get().AddService(&AudioSystem::Instance());
    OmbrinsEngine::openable.clear();
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    Runtime::Get().RemoveService(&AudioSystem::Instance());
    AudioSystem::Instance().Reset();
    OmbrinsEngine::openable.clear();
  }

  static AudioClip* Sound(const std::string& name) {
    if (auto* found = Assets::Find<AudioClip>(name)) return found;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->SetSamples(std::vector<float>(441, 0.0f));
    return Assets::Add(std::move(clip));
  }
  static AnimatorController* DoorController() {
    if (auto* found = Assets::Find<AnimatorController>("HouseTestDoor")) return found;
    auto c = std::make_unique<AnimatorController>();
    c->name = "HouseTestDoor";
    c->parameters = {{"openDoor", AnimatorParameterType::Bool}};
    return Assets::Add(std::move(c));
  }
  int Played(const std::string& clip) { return AudioSystem::Instance().PlayedCount(clip); }

  // The house component with three opening sounds; not live yet.
  OmbrinsHouse* MakeHouse() {
    GameObject* g = Make("House");
    house = g->AddComponent<OmbrinsHouse>();
    house->doorOpen = Array<Ref<AudioClip>>({Sound("creak1"), Sound("creak2"), Sound("creak3")});
    house->garageDoorSound = Sound("garageRoll");
    return house;
  }
  // A door: its model (named after the door type) with the animator, and
  // beside it the trigger volume with the DoorTrigger.
  DoorTrigger* Door(const std::string& model, Vector3 at) {
    GameObject* door = Make("Door " + model);
    door->transform().SetPosition(at);
    GameObject* m = Make(model, door);
    auto* animator = m->AddComponent<Animator>();
    animator->SetController(DoorController());
    GameObject* volume = Make("Volume", door);
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    auto* trigger = volume->AddComponent<DoorTrigger>();
    trigger->animator = animator;
    Live(door);
    return trigger;
  }
  static bool Open(DoorTrigger* d) { return d->animator->GetBool("openDoor"); }

  OmbrinsHouse* house = nullptr;
};
