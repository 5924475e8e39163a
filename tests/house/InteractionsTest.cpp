// The first-person hands: highlight, pick up, spin, throw, and switches.
#include <gtest/gtest.h>

#include "HouseFixture.h"
#include "house/Interactions.h"
#include "house/Lightswitch.h"
#include "house/Pickupable.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"

namespace {

// Puts a camera with Interactions at (0, 1, 0) looking along +Z and a cup 2 m ahead, inside the 3
// m reach. Tests move or add things, let frames pass so the hands can pick their target, then
// press E through the input system and read back what is highlighted or carried. InputSystem is a
// single shared instance, so it is reset before and after each test.
class InteractionsTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    InputSystem::Instance().Reset();
    GameObject* eye = Make("Eye");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 1, 0});
    eye->AddComponent<Camera>();
    hands = eye->AddComponent<Interactions>();
    hands->rayDistance = 3;
    hands->throwForce = 10;
    Live(eye);
    // With its 0.2 m radius the cup's near side is 1.8 m away. The two frames that follow let it
    // become the highlighted thing, so a test can press E at once.
    cup = Thing("Cup", {0, 1, 2});
    Frames(2);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    HouseTest::TearDown();
  }
  GameObject* Thing(const std::string& name, Vector3 at) {
    GameObject* g = Make(name);
    g->transform().SetPosition(at);
    g->AddComponent<SphereCollider>()->radius = 0.2f;
    // Without gravity the thing stays in the line of view however many frames a test runs.
    g->AddComponent<Rigidbody>()->useGravity = false;
    g->AddComponent<MeshRenderer>();
    g->AddComponent<Pickupable>();
    Live(g);
    return g;
  }
  // One frame with the key down and one with it up, so two calls in a row count as two presses.
  // Each call takes 2 frames, about 0.03 s.
  void PressE() {
    InputSystem::Instance().Press("e");
    Frames(1);
    InputSystem::Instance().Release("e");
    Frames(1);
  }
  Interactions* hands = nullptr;
  GameObject* cup = nullptr;
};

TEST_F(InteractionsTest, LookingAtAThingHighlightsItAndLookingAwayLeavesItWhite) {
  EXPECT_EQ(hands->highlighted(), cup);
  EXPECT_EQ(*cup->GetComponent<MeshRenderer>()->color.value, (Color{0, 1, 0, 1}));
  hands->transform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_EQ(hands->highlighted(), nullptr);
  EXPECT_EQ(*cup->GetComponent<MeshRenderer>()->color.value, (Color{1, 1, 1, 1}));
}

TEST_F(InteractionsTest, PickUpSpinAndThrowAlongTheView) {
  PressE();
  ASSERT_EQ(hands->carried(), cup);
  EXPECT_TRUE(cup->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(cup->transform().parent(), &hands->carrySpot()->transform());
  EXPECT_FALSE(hands->canThrow()) << "not within 0.3 s";
  // Only about 2 frames after the pick-up, well inside the 0.3 s wait. The 30 frames that follow
  // add 0.5 s and end the wait.
  PressE();  // too soon: nothing
  EXPECT_EQ(hands->carried(), cup);
  Frames(30);
  ASSERT_TRUE(hands->canThrow());
  const Quaternion before = cup->transform().rotation();
  Frames(30);
  // 30 frames are 0.5 s, and 0.5 s at 90 degrees a second gives 45. The forward vector is compared
  // because it is at right angles to the spin axis and so shows the full turn.
  EXPECT_NEAR(Math::Angle(before * Vector3(0, 0, 1), cup->transform().rotation() * Vector3(0, 0, 1)), 45, 2)
      << "90 degrees a second about its up axis";
  EXPECT_NEAR(glm::length(cup->transform().localPosition()), 0, 0.05f) << "it has glided into the carry spot";
  PressE();
  EXPECT_EQ(hands->carried(), nullptr);
  EXPECT_EQ(cup->transform().parent(), nullptr);
  auto* body = cup->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_GT(body->velocity().z, 5.0f) << "thrown forward, along the view";
}

TEST_F(InteractionsTest, OnlyOneThingIsCarriedAtATime) {
  PressE();
  ASSERT_EQ(hands->carried(), cup);
  // Straight behind the cup's first place and within the 3 m reach, so the plate lies in the view
  // when the cup is thrown.
  GameObject* plate = Thing("Plate", {0, 1, 2.6f});
  Frames(30);
  PressE();  // throws the cup; the plate is not taken in the same press
  EXPECT_NE(hands->carried(), plate);
}

// A switch the size of the house's (9 by 13 cm) under the view, or a hand's
// width beside it: highlighted, and E presses it.
class SwitchAims : public InteractionsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SwitchAims, EPressesALightSwitchUnderOrJustBesideTheView) {
  // The cup would otherwise stand in front of the switch at the same distance and take the
  // highlight.
  cup->SetActive(false);
  GameObject* lamp = Make("Lamp");
  lamp->AddComponent<Light>();
  lamp->AddComponent<MeshRenderer>();
  GameObject* probe = Make("Probe");
  probe->AddComponent<ReflectionProbe>();
  GameObject* wall = Make("Switch");
  wall->transform().SetPosition({GetParam(), 1, 2});
  // Half the width is 0.045 m, so with the switch 0.12 m aside its nearest edge is 0.075 m from
  // the middle of the view, and a ray straight ahead misses it.
  wall->AddComponent<BoxCollider>()->size = {0.09f, 0.13f, 0.03f};
  wall->AddComponent<MeshRenderer>();
  auto* s = wall->AddComponent<Lightswitch>();
  s->lightOn = Sound("clickOn");
  s->lightOff = Sound("clickOff");
  s->probe = probe->GetComponent<ReflectionProbe>();
  s->lamp = lamp;
  auto mat = std::make_unique<Material>();
  mat->name = "InteractionsTestShade";
  s->lampsMat = s->lampsEmissionMat = Assets::Add(std::move(mat));
  for (GameObject* g : {lamp, probe, wall}) Live(g);
  Frames(2);
  EXPECT_EQ(hands->highlighted(), wall);
  PressE();
  EXPECT_TRUE(s->itsOn);
  // Exactly one click: holding the key for a frame must not toggle the switch again.
  EXPECT_EQ(Played("clickOn"), 1);
}

INSTANTIATE_TEST_SUITE_P(Aims, SwitchAims, ::testing::Values(0.0f, 0.12f));

TEST_F(InteractionsTest, WithoutAMainCameraItSaysSoAndCarriesNothing) {
  // Clears the scene SetUp built, with its tagged camera; hands and cup must not be used after
  // this.
  Runtime::Get().Reset();
  GameObject* rig = Make("Rig");
  auto* blind = rig->AddComponent<Interactions>();
  Live(rig);
  Frames(1);
  EXPECT_TRUE(Logged("Main camera tag not found in scene!"));
  EXPECT_EQ(blind->carrySpot(), nullptr);
}

}  // namespace

namespace {
// A small thing the view passes close by is taken; one hidden behind a
// wall, or farther off the view than a hand's width, is not.
struct NearCase {
  // The eye is at (0, 1, 0), so x and y - 1 are the offsets from the middle of the view and z is
  // the distance.
  Vector3 at;
  bool wallInFront;
  bool taken;
};
class NearThings : public InteractionsTest, public ::testing::WithParamInterface<NearCase> {};

TEST_P(NearThings, AThingJustBesideTheViewIsTakenUnlessHiddenOrTooFar) {
  const NearCase c = GetParam();
  cup->transform().SetPosition({5, 1, -5});  // out of the way
  GameObject* small = Thing("Spoon", c.at);
  // Small enough that the middle of the view misses it: at 0.1 m aside, its surface is still 0.07
  // m away.
  small->GetComponent<SphereCollider>()->radius = 0.03f;
  if (c.wallInFront) {
    GameObject* wall = Make("Wall");
    // Half a metre nearer than the thing and 2 m wide and high, so it covers the thing as well as
    // the middle of the view.
    wall->transform().SetPosition({0, 1, c.at.z - 0.5f});
    wall->AddComponent<BoxCollider>()->size = {2, 2, 0.1f};
    Live(wall);
  }
  Frames(2);
  EXPECT_EQ(hands->highlighted() == small, c.taken);
  PressE();
  EXPECT_EQ(hands->carried() == small, c.taken);
}

// In order: 0.1 m aside, 0.1 m below, the first again behind a wall, 0.3 m aside, and one only
// 0.05 m aside but 3.5 m away, past the 3 m reach.
INSTANTIATE_TEST_SUITE_P(Aims, NearThings,
                         ::testing::Values(NearCase{{0.1f, 1, 1.5f}, false, true}, NearCase{{0, 0.9f, 2.5f}, false, true},
                                           NearCase{{0.1f, 1, 1.5f}, true, false},
                                           NearCase{{0.3f, 1, 1.5f}, false, false},
                                           NearCase{{0.05f, 1, 3.5f}, false, false}));
}  // namespace
