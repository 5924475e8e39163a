// The mother's mover: walks from the move axes relative to the camera,
// turns toward where she goes, is stopped by walls, and writes "Forward".
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/character/FallRecovery.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "MotherWorld.h"

TEST_F(CharacterTest, WalkingForwardMovesHerAlongTheCameraViewAndRaisesForward) {
  GameObject* m = Mother({0, 0.02f, 0});
  Frames(5);
  auto* anim = m->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(anim->GetFloat("Forward"), 0.0f);
  InputSystem::Instance().Press("w");
  Frames(60);
  Vector3 p = m->transform().position();
  EXPECT_GT(p.z, 1.2f);  // about walkSpeed metres in a second
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_NEAR(anim->GetFloat("Forward"), 0.5f, 0.05f);  // walking
  InputSystem::Instance().Press("left shift");
  Frames(60);
  EXPECT_NEAR(anim->GetFloat("Forward"), 1.0f, 0.05f);  // running
  InputSystem::Instance().ReleaseAll();
  Frames(60);
  EXPECT_NEAR(anim->GetFloat("Forward"), 0.0f, 1e-4f);  // standing again
}

TEST_F(CharacterTest, MovesAreRelativeToTheCameraAndSheTurnsToFaceThem) {
  // Camera looking along +X: "forward" on the stick walks her toward +X.
  GameObject* m = Mother({0, 0.02f, 0}, 90);
  InputSystem::Instance().Press("w");
  Frames(60);
  Vector3 p = m->transform().position();
  EXPECT_GT(p.x, 1.0f);
  EXPECT_NEAR(p.z, 0, 0.1f);
  EXPECT_NEAR(m->transform().forward().x, 1.0f, 0.02f);  // turned to face where she walks
}

TEST_F(CharacterTest, SheCannotWalkThroughAWall) {
  GameObject* wall = Make("Wall");
  wall->transform().SetPosition({0, 1.5f, 2});
  wall->AddComponent<BoxCollider>()->size = {6, 3, 0.2f};
  Live(wall);
  GameObject* m = Mother({0, 0.02f, 0});
  InputSystem::Instance().Press("w");
  Frames(240);  // four seconds: far more than the way to the wall
  float z = m->transform().position().z;
  EXPECT_LT(z, 2 - 0.1f - 0.25f);  // the wall's face, less most of her radius
  EXPECT_GT(z, 1.2f);              // she got there
}

TEST_F(CharacterTest, FrozenGameTimeHoldsHer) {
  GameObject* m = Mother({0, 0.02f, 0});
  Frames(2);
  Vector3 before = m->transform().position();
  Time::timeScale = 0;
  InputSystem::Instance().Press("w");
  Frames(30);
  EXPECT_NEAR(glm::length(m->transform().position() - before), 0, 1e-4f);
}

TEST_F(CharacterTest, ScriptedMovesDriveHerWithoutInput) {
  GameObject* m = Mother({0, 0.02f, 0});
  mover->readInput = false;
  for (int i = 0; i < 60; ++i) {
    mover->Move({-1, 0, 0}, false);
    Frames(1);
  }
  EXPECT_LT(m->transform().position().x, -1.0f);
}

TEST_F(CharacterTest, TheOnScreenStickWalksHerAsTheKeysWould) {
  GameObject* m = Mother({0, 0.02f, 0});
  TouchControls& touch = InputSystem::Instance().touch();
  touch.Layout(1280, 720);
  Vector2 centre = touch.stick.centre;
  ASSERT_TRUE(touch.FingerDown(1, centre));
  touch.FingerMove(1, centre + Vector2(0, -touch.stick.radius));  // pushed fully up the screen
  Frames(60);
  EXPECT_GT(m->transform().position().z, 1.2f);
  EXPECT_NEAR(m->GetComponent<Animator>()->GetFloat("Forward"), 0.5f, 0.05f);
  touch.FingerUp(1);
  Frames(30);
  float stopped = m->transform().position().z;
  Frames(30);
  EXPECT_NEAR(m->transform().position().z, stopped, 1e-3f);
}

// An extreme but finite walk speed once made her position non-finite without
// a word; now that is a content error and she keeps her last finite place.
TEST_F(CharacterTest, AnExtremeWalkSpeedIsAContentErrorAndSheKeepsHerPlace) {
  GameObject* m = Mother({0, 0.02f, 0});
  mover->walkSpeed = -3e38f;
  Frames(2);
  InputSystem::Instance().Press("w");
  Frames(240);  // enough for 5e36 m a frame to pass the largest float
  Vector3 p = m->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << Math::ToString(p);
  EXPECT_TRUE(LoggedContaining("content error in ThirdPersonCharacter.Update on /Mother: field position: "
                               "not a finite value"));
}

// Off the edge of the world she falls; below the floor height she is put
// back where she stood a moment before, with one line.
TEST_F(CharacterTest, FallingOutOfTheWorldPutsHerBackWhereSheLastStood) {
  GameObject* m = Mother({19.0f, 0.02f, 0}, 90);
  auto* guard = m->AddComponent<FallRecovery>();
  guard->floorHeight = -5;
  Live(m);
  Frames(10);
  InputSystem::Instance().Press("w");
  for (int i = 0; i < 600 && guard->recoveries() == 0; ++i) Frames(1);
  InputSystem::Instance().ReleaseAll();
  ASSERT_EQ(guard->recoveries(), 1);
  Frames(60);
  Vector3 p = m->transform().position();
  EXPECT_GT(p.y, -0.1f) << Math::ToString(p);
  EXPECT_GE(p.x, 19.0f);
  EXPECT_LT(p.x, 20.0f);  // on the floor, not on its edge
  int lines = 0;
  for (const LogLine& l : log->lines) lines += l.text.rfind("FallRecovery: /Mother fell below -5.0 at (", 0) == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(guard->recoveries(), 1);
}

TEST_F(CharacterTest, TheRunKeyIsTheOneItsFieldNamesNow) {
  // The key's code is kept between frames: a new name must take over at once,
  // and a name no key has never runs and is reported once.
  GameObject* m = Mother({0, 0.02f, 0});
  auto* mover = m->GetComponent<ThirdPersonCharacter>();
  auto* anim = m->GetComponent<Animator>();
  InputSystem::Instance().Press("w");
  InputSystem::Instance().Press("left shift");
  struct Case {
    const char* runKey;
    float forward;  // after a second
  };
  const Case cases[] = {
      {"left shift", 1.0f}, {"Space", 0.5f}, {"left shift", 1.0f}, {"no such key", 0.5f}, {"SHIFT", 1.0f},
  };
  for (const Case& c : cases) {
    mover->runKey = c.runKey;
    Frames(60);
    EXPECT_NEAR(anim->GetFloat("Forward"), c.forward, 0.05f) << "run key \"" << c.runKey << "\"";
  }
  InputSystem::Instance().Press("space");
  mover->runKey = "space";
  Frames(60);
  EXPECT_NEAR(anim->GetFloat("Forward"), 1.0f, 0.05f) << "space, held";
  EXPECT_EQ(LogCount("Input key named \"no such key\" is unknown"), 1);
}
