#include "PhysicsFixture.h"

namespace {

class CharacterBodyTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Floor();
    Box("Wall", {2, 1, 0}, {0.2f, 2, 20});  // its near face at x = 1.9
    mother = Mother({0, 0, 0});
    body = mother->GetComponent<CharacterBody>();
  }
  // Walks in steps of `delta` (gravity added, as a mover would) for `frames` frames.
  void Walk(Vector3 delta, int frames) {
    for (int i = 0; i < frames; ++i) {
      body->Move(delta + Vector3(0, -0.05f, 0));
      Frames(1);
    }
  }
  Vector3 Feet() const { return mother->transform().position(); }
  // Where her centre stops in front of the wall: the face, her radius and her skin.
  static constexpr float kStop = 1.9f - 0.3f;
  GameObject* mother = nullptr;
  CharacterBody* body = nullptr;
};

TEST_F(CharacterBodyTest, StandsOnTheFloor) {
  Walk({0, 0, 0}, 10);
  EXPECT_TRUE(body->isGrounded());
  EXPECT_NEAR(Feet().y, 0, 0.03f);
  EXPECT_TRUE(body->collisionFlags() & CollidedBelow);
}

// Standing still she is pressed to the floor frame after frame and stays
// exactly where she is; yet whatever moves into her or goes from under her
// is met at once, as if she had been moved afresh.
TEST_F(CharacterBodyTest, StandingStillSheStillMeetsWhatChangesAroundHer) {
  Walk({0, 0, 0}, 20);
  const Vector3 stood = Feet();
  Walk({0, 0, 0}, 10);
  EXPECT_EQ(Feet(), stood) << "not a hair's breadth of drift";
  EXPECT_TRUE(body->isGrounded());
  EXPECT_EQ(body->velocity(), Vector3(0));

  // The wall slid into her (its near face now at x = 0.25, inside her): she is pushed out.
  GameObject* wall = World::Find("Wall");
  ASSERT_NE(wall, nullptr);
  wall->transform().SetPosition({0.35f, 1, 0});
  Walk({0, 0, 0}, 3);
  EXPECT_LE(Feet().x, 0.25f - 0.3f + 0.01f) << "out of the wall";
  EXPECT_NEAR(Feet().z, stood.z, 1e-3f);

  // The floor gone from under her: she falls.
  World::Find("Floor")->SetActive(false);
  Walk({0, 0, 0}, 10);
  EXPECT_LT(Feet().y, stood.y - 0.3f);
  EXPECT_FALSE(body->isGrounded());
}

// However long each step, she stops at the wall.
class WallStride : public CharacterBodyTest, public ::testing::WithParamInterface<float> {};

TEST_P(WallStride, StopsAtTheWall) {
  float stride = GetParam();
  Walk({stride, 0, 0}, static_cast<int>(4 / stride) + 5);
  EXPECT_LE(Feet().x, kStop + 1e-3f);
  EXPECT_GE(Feet().x, kStop - 0.05f);
  EXPECT_NEAR(Feet().z, 0, 1e-3f);
  EXPECT_TRUE(body->collisionFlags() & CollidedSides);
  EXPECT_TRUE(body->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Strides, WallStride, ::testing::Values(0.05f, 0.5f, 5.0f));

TEST_F(CharacterBodyTest, SlidesAlongTheWallWhenMovingDiagonally) {
  Walk({0.1f, 0, 0}, 30);
  float startZ = Feet().z;
  Walk({0.1f, 0, 0.1f}, 30);
  EXPECT_LE(Feet().x, kStop + 1e-3f);
  EXPECT_GT(Feet().z - startZ, 2.5f) << "the sideways part of each move goes on";
  EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(CharacterBodyTest, SlidesAroundFurniture) {
  Box("Chair", {1, 0.5f, 0}, {0.5f, 1, 0.5f});  // in her way, its near face at x = 0.75
  Walk({0.05f, 0, 0.01f}, 80);
  EXPECT_GT(Feet().x, 1.0f) << "she got round it";
  EXPECT_LE(Feet().x, kStop + 1e-3f);
  for (Vector3 corner : {Vector3(0.75f, 0.5f, -0.25f), Vector3(0.75f, 0.5f, 0.25f)}) {
    Vector3 d = Feet() - corner;
    EXPECT_GT(std::hypot(d.x, d.z), 0.29f) << "never inside the chair";
  }
}

// The end of a wall (a door frame, the end of a counter) that she walks
// into straight or at a slant, with part of her width past it: she gets
// round it and on, rather than stopping dead or crawling along its face.
// Walking into the middle of it, she stops.
struct WallEndCase {
  float x;        // where she starts across the wall's end (it ends at x = 0), 1.1 m before it
  float degrees;  // her heading off straight at the wall, towards its end
  bool passes;
};
class WallEnd : public CharacterBodyTest, public ::testing::WithParamInterface<WallEndCase> {};

TEST_P(WallEnd, SheStepsRoundAnEdgeThatIsOnlyJustInHerWay) {
  const WallEndCase c = GetParam();
  Box("ShortWall", {-1.5f, 1, 1.5f}, {3, 2, 0.2f});  // its face at z = 1.4, its end at x = 0
  mother->transform().SetPosition({c.x, 0, 0});
  Walk({0, 0, 0}, 2);
  const float r = c.degrees * Math::Deg2Rad;
  const Vector3 step = Vector3(std::sin(r), 0, std::cos(r)) * 0.03f;  // 1.8 m a second
  Walk(step, 90);
  if (c.passes) {
    EXPECT_GT(Feet().z, 2.0f) << "stuck at " << Math::ToString(Feet());
  } else {
    EXPECT_LT(Feet().z, 1.4f - 0.3f + 1e-3f);
    EXPECT_NEAR(Feet().x, c.x, 1e-3f) << "no sidestep in front of a whole wall";
  }
  EXPECT_TRUE(Feet().z < 1.1f + 1e-3f || Feet().x > 0.3f - 1e-3f || Feet().z > 1.9f) << "inside the wall at "
                                                                                      << Math::ToString(Feet());
}

INSTANTIATE_TEST_SUITE_P(Edges, WallEnd,
                         ::testing::Values(WallEndCase{-0.05f, 0, true}, WallEndCase{-0.15f, 0, true},
                                           WallEndCase{-0.25f, 0, true}, WallEndCase{0.1f, 0, true},
                                           WallEndCase{0.0f, -8, true},
                                           WallEndCase{-0.2f, 15, true}, WallEndCase{-0.8f, 40, true},
                                           WallEndCase{-1.5f, 0, false}, WallEndCase{-0.45f, 0, false}));

// What an obstacle in her way does: a sill lower than her step is climbed.
struct ObstacleCase {
  float height;
  bool climbs;
};

class Obstacle : public CharacterBodyTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacle, ClimbsOnlyLowSteps) {
  float h = GetParam().height;
  Box("Step", {1.2f, h / 2, 0}, {0.4f, h, 4});
  Walk({0.05f, 0, 0}, 40);
  if (GetParam().climbs) {
    EXPECT_GT(Feet().x, 1.0f);
  } else {
    EXPECT_LE(Feet().x, 1.0f - 0.3f + 1e-3f);
    EXPECT_NEAR(Feet().y, 0, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Obstacle,
                         ::testing::Values(ObstacleCase{0.1f, true}, ObstacleCase{0.25f, true},
                                           ObstacleCase{0.6f, false}, ObstacleCase{1.5f, false}));

TEST_F(CharacterBodyTest, FallsWhenToldAndLandsOnTheFloor) {
  mother->transform().SetPosition({0, 3, 0});
  Walk({0, 0, 0}, 5);
  EXPECT_FALSE(body->isGrounded());
  Walk({0, -0.2f, 0}, 30);
  EXPECT_TRUE(body->isGrounded());
  EXPECT_NEAR(Feet().y, 0, 0.03f);
}

TEST_F(CharacterBodyTest, SimpleMoveWalksAndFalls) {
  mother->transform().SetPosition({0, 1, 0});
  for (int i = 0; i < 150; ++i) {  // 2.5 s at 1 m/s: far enough to reach the wall
    body->SimpleMove({1, 0, 0});
    Frames(1);
  }
  EXPECT_TRUE(body->isGrounded());
  EXPECT_NEAR(Feet().y, 0, 0.03f);
  EXPECT_NEAR(Feet().x, kStop, 0.05f);
}

TEST_F(CharacterBodyTest, IsPushedOutOfSomethingPutOverHer) {
  Box("Crate", {0.2f, 0.5f, 0}, {0.4f, 1, 1});
  Walk({0, 0, 0}, 3);
  EXPECT_LE(Feet().x, 0.0f - 0.3f + 0.01f) << "out of the crate on its near side";
}

}  // namespace
