/*
 * Builds the scene the character and camera tests share. SetUp registers physics and input and
 * lays the floor; a test then calls Mother() to get the camera and the player, and drives her
 * through the input system or through mover. No FollowCamera is added here, so tests that want one
 * add it to the camera.
 */
#pragma once
// A floor, the mother (body, animator with "Forward", mover) and a main
// camera behind her: the world of the character and camera tests.
#include <gtest/gtest.h>
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/character/FollowCamera.h"
#include "platform/character/ThirdPersonCharacter.h"
#include "platform/core/Asset.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

class CharacterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The input system is one instance for the whole process, so a key left pressed by one test
    // would still be held in the next.
    InputSystem::Instance().Reset();
    Runtime::Get().AddService(&PhysicsWorld::Instance());
    Runtime::Get().AddService(&InputSystem::Instance());
    Physics::SetGravity({0, -9.81f, 0});
    controller = MakeController();
    GameObject* floor = Make("Floor");
    // The box is 1 m thick, so its top lies at y = 0; it reaches 20 m from the origin along x and
    // z.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    Live(floor);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    TestWorld::TearDown();
    Runtime::Get().RemoveService(&PhysicsWorld::Instance());
  }
  static AnimatorController* MakeController() {
    // Assets can outlive a test, so a controller added earlier is used again instead of adding a
    // second one under the same name.
    if (auto* existing = Assets::Find<AnimatorController>("TestMother")) return existing;
    auto c = std::make_unique<AnimatorController>();
    c->name = "TestMother";
    AnimatorParameter forward;
    forward.name = "Forward";
    forward.type = AnimatorParameterType::Float;
    c->parameters.push_back(forward);
    return Assets::Add(std::move(c));
  }
  // The mother, standing at `at` facing +Z, with a camera behind her
  // looking along `cameraYaw`.
  GameObject* Mother(Vector3 at, float cameraYaw = 0) {
    GameObject* cam = Make("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // The offset does not follow cameraYaw: the yaw turns the camera on the spot.
    cam->transform().SetPosition(at + Vector3(0, 2, -4));
    cam->transform().SetEulerAngles({0, cameraYaw, 0});
    Live(cam);
    GameObject* m = Make("Mother");
    m->tag = "Player";
    m->transform().SetPosition(at);
    m->AddComponent<CharacterBody>();
    m->AddComponent<Animator>()->runtimeAnimatorController.Set(controller);
    mover = m->AddComponent<ThirdPersonCharacter>();
    Live(m);
    return m;
  }
  AnimatorController* controller = nullptr;
  // Null until Mother() has run; a second call points it at the newer character.
  ThirdPersonCharacter* mover = nullptr;
};
