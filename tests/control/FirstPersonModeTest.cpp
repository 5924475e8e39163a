// The first-person look mode: F or the eye button swaps the camera behind
// the mother for her eyes and her steering for the key-driven walker.
#include <gtest/gtest.h>

#include <memory>

#include "control/CameraRotator.h"
#include "control/ControladorDePersonagem.h"
#include "control/FirstPersonMode.h"
#include "house/Interactions.h"
#include "house/Pickupable.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/character/ThirdPersonCharacter.h"
#include "platform/core/Asset.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Her two ways of steering sit on the same object and the two cameras share the MainCamera tag, so
// the mode has to keep one of each pair switched on. The fixture starts in the view from behind:
// walker on, key walker off, eyes inactive.
class FirstPersonModeTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    InputSystem::Instance().Reset();
    Cursor::Reset();
    Floor();
    // The wall is 0.2 m thick, so the face towards her is at z 2.9.
    Box("Wall", {0, 1, 3}, {10, 2, 0.2f});  // 3 m ahead of her
    follow = Make("FollowCamera");
    follow->tag = "MainCamera";
    follow->transform().SetPosition({0, 5, -5});
    follow->AddComponent<Camera>();
    Live(follow);

    mother = Make("Mother");
    mother->tag = "Player";
    mother->AddComponent<CharacterBody>();
    auto c = std::make_unique<AnimatorController>();
    c->name = "FirstPersonTestMother";
    c->parameters = {{"Forward", AnimatorParameterType::Float}};
    mother->AddComponent<Animator>()->SetController(Assets::Add(std::move(c)));
    walker = mother->AddComponent<ThirdPersonCharacter>();
    keys = mother->AddComponent<ControladorDePersonagem>();
    // Switched off before she goes live, so that the two walkers do not both steer her in the
    // first frames.
    keys->SetEnabled(false);
    eyes = Make("Eyes", mother);
    eyes->tag = "MainCamera";
    eyes->transform().SetLocalPosition({0, 1.6f, 0.2f});
    eyes->SetActive(false);
    keys->camera = eyes->AddComponent<Camera>();
    eyes->AddComponent<CameraRotator>();
    eyes->AddComponent<Interactions>()->rayDistance = 2.5f;
    Live(mother);

    // The mode has an object of its own, which stays active while the eyes are switched off, so F
    // is still heard there. Its links are set before it goes live.
    GameObject* g = Make("Look");
    mode = g->AddComponent<FirstPersonMode>();
    mode->eyes = eyes;
    mode->followCamera = follow;
    mode->walker = walker;
    mode->keyWalker = keys;
    Live(g);
    Frames(2);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    Cursor::Reset();
    PhysicsTest::TearDown();
  }
  // The press and the release get a frame each, so the key goes down once and a second Tap is a
  // new press. Other held keys are left as they are.
  void Tap(const char* key) {
    InputSystem::Instance().Press(key);
    Frames(1);
    InputSystem::Instance().Release(key);
    Frames(1);
  }
  GameObject* follow = nullptr;
  GameObject* mother = nullptr;
  GameObject* eyes = nullptr;
  ThirdPersonCharacter* walker = nullptr;
  ControladorDePersonagem* keys = nullptr;
  FirstPersonMode* mode = nullptr;
};

TEST_F(FirstPersonModeTest, FSwapsTheCameraAndTheSteeringAndBack) {
  Tap("f");
  EXPECT_TRUE(mode->active());
  EXPECT_EQ(Camera::main(), eyes->GetComponent<Camera>()) << "her eyes are the main camera";
  EXPECT_FALSE(walker->enabled());
  EXPECT_TRUE(keys->enabled());
  EXPECT_TRUE(Cursor::lockState == CursorLockMode::Locked);
  mode->Toggle();  // the eye button
  Frames(1);
  EXPECT_FALSE(mode->active());
  EXPECT_EQ(Camera::main(), follow->GetComponent<Camera>());
  EXPECT_TRUE(walker->enabled());
  EXPECT_FALSE(keys->enabled());
  EXPECT_TRUE(Cursor::visible) << "the pointer is free again";
}

TEST_F(FirstPersonModeTest, WWalksIntoTheViewAndTheWallStopsHer) {
  Tap("f");
  // The axis keeps its value until it is set again, so it goes back to 0 after one frame. Left at
  // 45 it would turn her another 90 degrees in the next.
  InputSystem::Instance().SetAxis("Mouse X", 45);  // two degrees a unit: a quarter turn right in one frame
  Frames(1);
  InputSystem::Instance().SetAxis("Mouse X", 0);
  Frames(1);
  InputSystem::Instance().Press("w");
  Frames(60);
  EXPECT_GT(mother->transform().position().x, 0.8f) << "she walked where she looks (+X)";
  InputSystem::Instance().Release("w");
  Frames(1);
  mode->Toggle();
  Frames(1);
  // Back round to face the wall ahead and run at it for three seconds.
  Tap("f");
  InputSystem::Instance().SetAxis("Mouse X", -45);
  Frames(1);
  InputSystem::Instance().SetAxis("Mouse X", 0);
  InputSystem::Instance().Press("w");
  Frames(2);
  // Shift does nothing while she stands, so it comes after w has had its frames to start the walk.
  InputSystem::Instance().Press("shift");
  Frames(180);
  // The wall's near face at 2.9 less 0.25 m for her body gives 2.65. Three seconds at five metres
  // a second would carry her about 15 m, so it is the wall that ends the run.
  EXPECT_LT(mother->transform().position().z, 3.0f - 0.1f - 0.25f) << "the wall stops her, she never passes it";
}

// Keys let go in the other mode are never seen by the walker they belonged
// to: leaving a mode stands her still and ends the aiming, so coming back
// she neither walks on by herself nor stays zoomed in.
TEST_F(FirstPersonModeTest, KeysHeldWhileLeavingTheModeDoNotCarryOverWhenSheComesBack) {
  Camera* view = eyes->GetComponent<Camera>();
  Tap("f");
  InputSystem::Instance().Press("w");
  InputSystem::Instance().Press("mouse1");
  Frames(20);
  // These three make sure that the walk and the zoom were really under way; without them the
  // checks at the end could pass with nothing to carry over. Twenty frames of about 1.08 degrees
  // bring the view from 60 to about 38.
  ASSERT_EQ(keys->estadoAtual(), ControladorDePersonagem::Andando);
  ASSERT_TRUE(keys->RetornaMirando());
  ASSERT_LT(view->fieldOfView, 50.0f);
  Tap("f");  // out, with W and the aiming button still down
  ASSERT_FALSE(mode->active());
  // Let go while the key walker is switched off, so it gets no release to act on. Its state has to
  // be cleared by the change of mode itself.
  InputSystem::Instance().Release("w");
  InputSystem::Instance().Release("mouse1");
  Frames(30);
  Tap("f");  // back in, no key held
  const Vector3 at = mother->transform().position();
  Frames(60);
  EXPECT_EQ(keys->estadoAtual(), ControladorDePersonagem::Parado);
  EXPECT_FALSE(keys->RetornaMirando());
  EXPECT_NEAR(glm::length(mother->transform().position() - at), 0, 0.01f) << "she walks on with no key held";
  EXPECT_GE(view->fieldOfView, 60.0f) << "still zoomed";
}

// The reverse of the test before: W goes down under the third-person walker and stays down to the
// end. The key walker starts on a press and not on a held key, so she stands until W is pressed
// anew. The old walker's pace must be zeroed on the way out, since once switched off it no longer
// updates it.
TEST_F(FirstPersonModeTest, WHeldBehindHerDoesNotWalkHerEyes) {
  InputSystem::Instance().Press("w");
  Frames(20);
  ASSERT_GT(walker->forward(), 0.1f);
  Tap("f");
  EXPECT_EQ(walker->forward(), 0.0f) << "her third-person pace stops at once";
  const Vector3 at = mother->transform().position();
  Frames(60);
  EXPECT_EQ(keys->estadoAtual(), ControladorDePersonagem::Parado);
  EXPECT_NEAR(glm::length(mother->transform().position() - at), 0, 0.01f);
}

// The other tests leave the ceilings unset, so the mode must also work without them.
TEST_F(FirstPersonModeTest, TheCeilingsShowOnlyThroughHerEyes) {
  GameObject* ceilings = Make("Ceilings");
  ceilings->SetActive(false);
  Live(ceilings);
  mode->ceilings = ceilings;
  Tap("f");
  EXPECT_TRUE(ceilings->activeSelf());
  Tap("f");
  EXPECT_FALSE(ceilings->activeSelf()) << "the camera behind her looks down into the rooms";
}

TEST_F(FirstPersonModeTest, SheCannotLeaveTheEyesWhileHoldingSomething) {
  GameObject* cup = Make("Cup");
  // The cup hangs at eye height straight ahead, with gravity off so that it stays there. The eyes
  // are at z 0.2, which puts it 1.3 m away, inside the 2.5 m ray.
  cup->transform().SetPosition({0, 1.6f, 1.5f});
  cup->AddComponent<SphereCollider>()->radius = 0.15f;
  cup->AddComponent<Rigidbody>()->useGravity = false;
  cup->AddComponent<MeshRenderer>();
  cup->AddComponent<Pickupable>();
  Live(cup);
  // The hands belong to the eyes' object, which is inactive in the view from behind, so she has to
  // be in first person before E can pick anything up.
  Tap("f");
  Frames(1);
  Tap("e");
  auto* hands = eyes->GetComponent<Interactions>();
  // Without the cup in her hands the next F would simply leave the mode, so the test stops here if
  // the pick-up failed.
  ASSERT_EQ(hands->carried(), cup);
  Tap("f");
  EXPECT_TRUE(mode->active()) << "put it down first";
}

}  // namespace
