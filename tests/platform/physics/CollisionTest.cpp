/*
 * Throws and drops bodies, then checks which contacts come out as hits and what relative velocity
 * those carry. Recorders on the objects collect the reports while Steps runs the physics, and each
 * test reads the lists afterwards. A ball striking a wall or landing on the floor gives a single
 * hit, while boxes that overlap without moving, or a kinematic ball set into one, give none.
 */
#include "PhysicsFixture.h"

namespace {

// A ball thrown at a wall: how fast, and whether a game rule that reacts to
// hard knocks only (above 3 m/s) would fire.
struct KnockCase {
  float speed;
  bool hard;
};

class CollisionSpeed : public PhysicsTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(CollisionSpeed, RelativeVelocityIsTheSpeedOfTheImpact) {
  GameObject* wall = MakeBox("Wall", {3, 0, 0}, {0.2f, 4, 4});
  Recorder* wallEars = Listen(wall);
  Live(wall);
  GameObject* ball = Ball("Ball", {0, 0, 0});
  Recorder* ballEars = ball->AddComponent<Recorder>();
  ball->GetComponent<Rigidbody>()->SetVelocity({GetParam().speed, 0, 0});
  // Enough steps of 0.02 s to cover 4 m, plus 20 to spare: about 220 at 1 m/s. The ball has only
  // 2.65 m to go before its surface meets the wall's face at x = 2.9.
  Steps(static_cast<int>(4.0f / GetParam().speed / 0.02f) + 20);

  ASSERT_EQ(ballEars->events, std::vector<std::string>{"hit Wall"});
  ASSERT_EQ(wallEars->events, std::vector<std::string>{"hit Ball"});
  const Collision& c = ballEars->hits[0];
  float knock = glm::length(c.relativeVelocity);
  EXPECT_NEAR(knock, GetParam().speed, GetParam().speed * 0.1f);
  EXPECT_GT(c.relativeVelocity.x, 0) << "the ball was moving into the wall";
  EXPECT_EQ(knock > 3.0f, GetParam().hard);
  EXPECT_EQ(c.collider.get(), wall->GetComponent<BoxCollider>());
  EXPECT_NEAR(glm::length(wallEars->hits[0].relativeVelocity), knock, 1e-4f);
  EXPECT_LT(ball->transform().position().x, 3.0f) << "it never passes through";
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollisionSpeed,
                         ::testing::Values(KnockCase{1.0f, false}, KnockCase{2.5f, false}, KnockCase{4.0f, true},
                                           KnockCase{9.0f, true}));

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, ABodyRestingOnTheFloorIsReportedOnceOnly) {
  Floor();
  GameObject* ball = Make("Ball");
  ball->transform().SetPosition({0, 1, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  ball->AddComponent<Rigidbody>();
  Recorder* ears = Listen(ball);
  Live(ball);
  Steps(150);
  EXPECT_EQ(ears->Count("hit Floor"), 1);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f) << "it lands on the floor";
  // Its centre falls from 1 to 0.25, so it lands at about sqrt(2 * 9.81 * 0.75) = 3.84 m/s.
  EXPECT_NEAR(glm::length(ears->hits[0].relativeVelocity), std::sqrt(2 * 9.81f * 0.75f), 0.5f);
}

TEST_F(CollisionTest, StillThingsTouchingReportNothing) {
  GameObject* a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
  Recorder* ears = Listen(a);
  Live(a);
  Box("B", {0.9f, 0, 0}, {1, 1, 1});
  // Its lowest point is at y = 0.35, inside A, whose top is at 0.5.
  Ball("Kinematic", {0, 0.6f, 0}, 0.25f, false, true);
  Steps(10);
  EXPECT_TRUE(ears->events.empty());
}

}  // namespace
