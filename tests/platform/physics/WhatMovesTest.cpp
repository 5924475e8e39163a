// The world looks only at what moved or changed: whatever way a thing is
// moved or changed (its own transform, a parent, a new parent, a setting, a
// push), physics still sees it, and a body asleep still wakes.
#include <functional>

#include "PhysicsFixture.h"

namespace {

class WhatMovesTest : public PhysicsTest {
 protected:
  // A crate on the floor (under `parent`, if given), left until it sleeps.
  Rigidbody* SleepingCrate(GameObject*& crate, Vector3 at, GameObject* parent = nullptr) {
    // Hands the crate back through the reference and its body as the result. The caller must have
    // built the floor beforehand, or the crate has nothing to come to rest on.
    crate = MakeBox("Crate", at, {1, 1, 1});
    auto* rb = crate->AddComponent<Rigidbody>();
    if (parent) crate->transform().SetParent(&parent->transform());
    // With a parent, Live is called on the parent, so the crate must already be attached to it by
    // then.
    Live(parent ? parent : crate);
    Steps(200);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be
    // used in a function that returns one.
    EXPECT_TRUE(rb->IsSleeping());
    return rb;
  }
};

TEST_F(WhatMovesTest, SceneryMovedThroughAParentOrUnderANewOneIsSeen) {
  GameObject* house = Make("House");
  GameObject* frame = Make("Frame", house);  // no collider of its own
  GameObject* door = MakeBox("Door", {0, 0, 5}, {2, 2, 0.2f});
  door->transform().SetParent(&frame->transform());
  Live(house);
  GameObject* cart = Make("Cart");
  Live(cart);
  RaycastHit hit;
  // Gives -1 on a miss, which no real distance can equal, so a lost door is never mistaken for a
  // near one. The door's near face is half its 0.2 thickness before its centre: 5 - 0.1 = 4.9.
  auto distance = [&] { return Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit) ? hit.distance : -1.0f; };
  ASSERT_NEAR(distance(), 4.9f, 1e-3f);

  // No step runs between this move and the ray, so the query itself must take account of what
  // moved. The face goes from 4.9 to 2.9.
  house->transform().SetPosition({0, 0, -2});  // two levels up
  EXPECT_NEAR(distance(), 2.9f, 1e-3f);
  frame->transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(distance(), 3.9f, 1e-3f);
  Steps(2);
  EXPECT_NEAR(distance(), 3.9f, 1e-3f) << "a step keeps it where it is";

  // The door keeps its world position when it changes parent. It stands at z = 4 here, and the
  // cart's move by 2 puts its face at 6 - 0.1 = 5.9.
  door->transform().SetParent(&cart->transform());
  cart->transform().SetPosition({0, 0, 2});
  EXPECT_NEAR(distance(), 5.9f, 1e-3f) << "the new parent carries it";
  house->transform().SetPosition({0, 0, -4});
  EXPECT_NEAR(distance(), 5.9f, 1e-3f) << "the old one no longer does";
  // The door now spans x from 19 to 21, so the ray along x = 0 passes it by.
  cart->transform().SetPosition({20, 0, 2});
  EXPECT_LT(distance(), 0.0f);
}

TEST_F(WhatMovesTest, AVolumeCarriedByAParentEntersAndLeavesASleepingBodyOnce) {
  Floor();
  GameObject* rail = Make("Rail");
  rail->transform().SetPosition({10, 0, 0});
  GameObject* zone = MakeBox("Zone", {10, 0.5f, 0}, {2, 2, 2}, true);
  // Attaching keeps the zone at x = 10, where the rail also is. Moving the rail to 0 therefore
  // brings the zone exactly over the crate.
  zone->transform().SetParent(&rail->transform());
  Recorder* ears = Listen(zone);
  Live(rail);
  GameObject* crate = nullptr;
  Rigidbody* rb = SleepingCrate(crate, {0, 0.5f, 0});
  ASSERT_TRUE(ears->events.empty());

  rail->transform().SetPosition({0, 0, 0});
  // Thirty steps with the zone standing over the crate, so a report repeated while both are still
  // would be seen.
  Steps(30);
  EXPECT_EQ(ears->events, std::vector<std::string>{"enter Crate"});
  rail->transform().SetPosition({-10, 0, 0});
  Steps(30);
  EXPECT_EQ(ears->events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
  EXPECT_TRUE(rb->IsSleeping()) << "a volume passing over wakes nothing";
}

// Only the arm is moved by code. The paddle has to be recognised as a moving body through its
// parent, and the sleeping crate has to be woken by the contact.
TEST_F(WhatMovesTest, AKinematicBodyMovedThroughItsParentPushesASleepingBody) {
  Floor();
  GameObject* arm = Make("Arm");
  arm->transform().SetPosition({-3, 0.5f, 0});
  GameObject* paddle = MakeBox("Paddle", {-3, 0.5f, 0}, {0.5f, 0.8f, 0.8f});
  paddle->AddComponent<Rigidbody>()->isKinematic = true;
  paddle->transform().SetParent(&arm->transform());
  Live(arm);
  GameObject* crate = nullptr;
  SleepingCrate(crate, {0, 0.5f, 0});
  Recorder* ears = crate->AddComponent<Recorder>();
  for (int i = 0; i < 150; ++i) {
    // Moves in small amounts, one step each, so the paddle sweeps into the crate instead of
    // jumping past it. Its front face meets the crate's side at x = -0.5 when i is 90, and the
    // last position, 0.725, leaves the crate well beyond 0.5.
    arm->transform().SetPosition({-3 + 0.025f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_GT(crate->transform().position().x, 0.5f) << "pushed along";
  EXPECT_GE(ears->Count("hit Paddle"), 1);
}

// A way to disturb the sleeping crate and the check that shows it reacted. Both get the objects as
// arguments, because the rows are made before any test has built its crate.
struct WakeCase {
  const char* name;
  std::function<void(GameObject& crate, Rigidbody& rb)> change;
  std::function<void(GameObject& crate)> expect;
};

class SleeperWakes : public WhatMovesTest, public ::testing::WithParamInterface<WakeCase> {};

// A crate asleep on the floor under a shelf: each change must reach it.
TEST_P(SleeperWakes, WhenCodeChangesIt) {
  Floor();
  GameObject* shelf = Make("Shelf");
  GameObject* crate = nullptr;
  Rigidbody* rb = SleepingCrate(crate, {0, 0.5f, 0}, shelf);
  GetParam().change(*crate, *rb);
  // Twenty steps of 0.02 are 0.4 seconds, and the limits in the table are chosen for that time. A
  // crate that slept on would still be at its resting height of 0.5.
  Steps(20);
  GetParam().expect(*crate);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SleeperWakes,
    ::testing::Values(
        WakeCase{"ParentLifted",
                 [](GameObject& crate, Rigidbody&) { crate.transform().parent()->SetPosition({0, 3, 0}); },
                 [](GameObject& crate) {
                   // The crate is carried up to 3.5 and then falls about 0.8 in 0.4 seconds, to
                   // roughly 2.7. One that was moved but not woken would hang at 3.5 and fail.
                   EXPECT_LT(crate.transform().position().y, 3.4f) << "it falls from where it was put";
                 }},
        WakeCase{"VelocitySet", [](GameObject&, Rigidbody& rb) { rb.SetVelocity({0, 4, 0}); },
                 [](GameObject& crate) { EXPECT_GT(crate.transform().position().y, 1.0f); }},
        WakeCase{"GravityTurned",
                 [](GameObject&, Rigidbody&) { Physics::SetGravity({0, 9.81f, 0}); },
                 [](GameObject& crate) { EXPECT_GT(crate.transform().position().y, 1.0f); }},
        WakeCase{"MadeKinematicAndLifted",
                 [](GameObject& crate, Rigidbody& rb) {
                   rb.isKinematic = true;
                   crate.transform().SetPosition({0, 3, 0});
                 },
                 [](GameObject& crate) { EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f); }},
        WakeCase{"MadeWeightlessThenPushed",
                 [](GameObject&, Rigidbody& rb) {
                   rb.useGravity = false;
                   rb.drag = 0;
                   // A velocity change does not depend on mass, so the crate leaves at 1 unit a
                   // second. With gravity and drag off it keeps that speed and rises 0.4 in 20
                   // steps.
                   rb.AddForce({0, 1, 0}, ForceMode::VelocityChange);
                 },
                 [](GameObject& crate) {
                   EXPECT_NEAR(crate.transform().position().y, 0.5f + 20 * 0.02f, 0.05f) << "it floats up steadily";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AFloatingBodyAsleepFallsOnceGravityIsTurnedOn) {
  GameObject* ball = Ball("Ball", {0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  // Setting the flag is the only change, with no push or move to wake the ball. In 0.4 seconds it
  // falls about 0.8, to around 4.2.
  rb->useGravity = true;
  Steps(20);
  EXPECT_LT(ball->transform().position().y, 4.5f);
}

TEST_F(WhatMovesTest, TheMotherWalkingIntoASleepingCrateWakesItAndHitsItOnce) {
  Floor();
  GameObject* mother = Mother({-1, 0, 0});
  auto* body = mother->GetComponent<CharacterBody>();
  GameObject* crate = nullptr;
  Rigidbody* rb = SleepingCrate(crate, {1.5f, 0.5f, 0});
  Recorder* ears = crate->AddComponent<Recorder>();
  // Stops at the first sign of waking, so the steps that follow can show whether the same contact
  // is reported again. Sixty moves of 0.05 cover 3 units, more than the 2 from the mother's start
  // to the crate's near side at x = 1.
  for (int i = 0; i < 60 && rb->IsSleeping(); ++i) {
    body->Move({0.05f, -0.05f, 0});
    Frames(1);
  }
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_EQ(ears->Count("hit Mother"), 1);
}

// A collider or body signed in while the physics service was not running
// leaves with its scene like any other: nothing of it stays in the world.
TEST_F(PhysicsTest, ThingsSignedInWithoutTheServiceGoWithTheirScene) {
  // Must come before the wall and crate are made, so that both come into play with no service
  // running.
  Runtime::Get().RemoveService(&PhysicsWorld::Instance());
  Box("OldWall", {0, 0, 3}, {4, 4, 0.2f});
  GameObject* old = MakeBox("OldCrate", {5, 1, 0}, {2, 2, 2});
  old->AddComponent<Rigidbody>()->useGravity = false;
  Live(old);
  Runtime::Get().Reset();
  // The service comes back only after the old scene is gone, and before the new floor and wall are
  // built.
  Runtime::Get().AddService(&PhysicsWorld::Instance());

  Floor();
  // Stands behind the old wall's place at z = 3, so anything left of that wall would stop the ray
  // first.
  GameObject* wall = Box("Wall", {0, 0, 6}, {4, 4, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject.get(), wall) << "no trace of the old wall in the way";
  // Dropped where the old crate stood, whose top was at height 2. A leftover would hold the ball
  // at about 2.25 instead of 0.25.
  GameObject* ball = Ball("Ball", {5, 3, 0}, 0.25f, true);
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f) << "it lands on the floor, not on the old crate";
}

}  // namespace
