/*
 * Drives rigid bodies through gravity, pushes, kinematic moves, teleports and sleep, and checks
 * the pose written back to the transform along with the body's velocity. Changes made through the
 * component or the transform are followed by Steps, since the simulation acts on them in a physics
 * step. The expected numbers rest on a step of 0.02 s and the fixture's gravity of 9.81.
 */
#include "PhysicsFixture.h"

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsAndLandsOnTheFloorWritingItsPoseBack) {
  Floor();
  GameObject* crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Live(crate);
  // After 0.2 s of falling the speed is about 1.96 m/s. The 150 steps below are 3 s, while the 2.5
  // m down to the floor take about 0.7 s.
  Steps(10);
  EXPECT_LT(crate->transform().position().y, 3.0f);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().y, -1.0f);
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, ImpulseAtAPointPushesAndTurns) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  // Set while the body is already live, and it must count for the push: 4 / 2 gives 2 m/s, where a
  // mass of 1 would give 4.
  rb->mass = 2;
  rb->AddForceAtPosition({4, 0, 0}, {0, 0.25f, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
  // The arm (0, 0.25, 0) crossed with the push (4, 0, 0) gives a turning impulse of -1 about z,
  // hence the negative sign.
  EXPECT_LT(rb->angularVelocity().z, -0.1f) << "a push above the centre turns it over forwards";
  Vector3 at = ball->transform().position();
  Steps(10);
  EXPECT_NEAR(ball->transform().position().x - at.x, 2.0f * 0.2f, 0.01f);

  // A velocity change leaves mass out: 3 m/s is added although the body weighs 2.
  rb->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchTakesEffectWhileRunning) {
  GameObject* ball = Ball("Ball", {0, 5, 0}, 0.25f, true, true);
  auto* rb = ball->GetComponent<Rigidbody>();
  Steps(20);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 5.0f) << "kinematic bodies ignore gravity";
  rb->isKinematic = false;
  Steps(20);
  EXPECT_LT(ball->transform().position().y, 4.5f);
  // Switched back in mid-fall, at nearly 4 m/s: it must stop where it is and not coast on.
  rb->isKinematic = true;
  float y = ball->transform().position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(ball->transform().position().y, y);
}

TEST_F(RigidbodyTest, AKinematicBodyPushesADynamicOne) {
  Physics::SetGravity({0, 0, 0});
  GameObject* pusher = Ball("Pusher", {0, 0, 0}, 0.5f, false, true);
  GameObject* ball = Ball("Ball", {1.2f, 0, 0}, 0.5f);
  for (int i = 0; i < 30; ++i) {
    // The balls touch when their centres are 1 apart, so pushing starts as the pusher reaches x =
    // 0.2. It ends at 0.05 * 29 = 1.45, and the ball's centre must lie beyond its front, at 1.95.
    pusher->transform().SetPosition({0.05f * i, 0, 0});
    Steps(1);
  }
  EXPECT_GT(ball->transform().position().x, 1.45f + 0.5f);
}

TEST_F(RigidbodyTest, TeleportingAMovingBodyKeepsItsSpeed) {
  GameObject* ball = Ball("Ball", {0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  ball->transform().SetPosition({10, 0, 0});
  Steps(1);
  // The new place plus one step at the old speed: 10 + 1 * 0.02.
  EXPECT_NEAR(ball->transform().position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesAStillCollider) {
  Floor();
  GameObject* crate = MakeBox("Crate", {0, 3, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  Live(crate);
  Steps(5);
  // Disabled in mid-air while falling. The crate hangs there, and the ray below shows that its
  // collider is still in the world.
  rb->SetEnabled(false);
  float y = crate->transform().position().y;
  Steps(20);
  EXPECT_FLOAT_EQ(crate->transform().position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject.get(), crate);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ABodyAtRestSleepsAndOnlyAChangeWakesIt) {
  Floor();
  GameObject* crate = MakeBox("Crate", {0, 0.6f, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  Live(crate);
  Steps(200);  // it settles and lies still for the time a body needs to sleep
  ASSERT_TRUE(rb->IsSleeping());
  Vector3 rest = crate->transform().position();

  // Settings written again unchanged, and a long wait, leave it asleep.
  rb->drag = rb->drag;
  rb->useGravity = true;
  Steps(300);
  EXPECT_TRUE(rb->IsSleeping()) << "the runtime itself never wakes a body";
  EXPECT_EQ(crate->transform().position(), rest);
  EXPECT_EQ(rb->velocity(), Vector3(0));

  // A push wakes it; so does moving it by code.
  rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(crate->transform().position().y, rest.y);
  // Six seconds: time to rise, land, settle and fall asleep again.
  Steps(300);
  ASSERT_TRUE(rb->IsSleeping());
  crate->transform().SetPosition({0, 2, 0});
  Steps(5);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(crate->transform().position().y, 2.0f) << "it falls from where it was put";
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenSomethingLandsOnIt) {
  Floor();
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = crate->AddComponent<Rigidbody>();
  Live(crate);
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  // It drops 1.75 m onto the crate's top at y = 1, which takes about 0.6 s of the 1.2 s run below.
  // Lying there its centre is at 1.25.
  GameObject* ball = Ball("Ball", {0.3f, 3, 0}, 0.25f, true);
  Recorder* ears = Listen(crate);
  Steps(60);
  EXPECT_EQ(ears->Count("hit Ball"), 1);
  EXPECT_GT(ball->transform().position().y, 1.1f) << "the ball lies on the crate, not in it";
}

}  // namespace
