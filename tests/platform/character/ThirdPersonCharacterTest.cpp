// The mother's mover: walks from the move axes relative to the camera,
// turns toward where she goes, is stopped by walls, and writes "Forward".
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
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
