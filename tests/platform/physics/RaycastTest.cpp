/*
 * Casts rays into small scenes and checks what they hit, how far away and on which collider. Most
 * tests cast without running a step first, so the queries themselves must take in colliders just
 * made or moved. The last test covers the layout version, a number that callers compare to learn
 * whether an earlier answer still holds; there a step is run between the change and the
 * comparison.
 */
#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, HitsTheNearestSolidAndPassesThroughTriggers) {
  // Faces towards the ray are at z = 1.5 for this trigger, 4.5 for Near and 7.5 for Far. A reach
  // of 4 therefore takes in the trigger but neither solid box.
  Box("Zone", {0, 0, 2}, {2, 2, 1}, true);
  GameObject* near = Box("Near", {0, 0, 5}, {2, 2, 1});
  Box("Far", {0, 0, 8}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject.get(), near);
  EXPECT_EQ(hit.collider.get(), near->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 4.0f)) << "the trigger alone is within reach";
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 4.0f, true));
  EXPECT_EQ(hit.gameObject->name, "Zone");
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, -1}}, hit)) << "nothing behind";
}

TEST_F(RaycastTest, SeesSceneryMovedByCodeAtOnce) {
  GameObject* door = Box("Door", {0, 0, 5}, {2, 2, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  // No step runs between the move and the ray. The near face is now at 3 - 0.1 = 2.9, and an
  // answer from the old place would be 4.9.
  door->transform().SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  // Off to the side, spanning x = 9 to 11: the place it left must be empty at once too.
  door->transform().SetPosition({10, 0, 3});
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(RaycastTest, FollowsTheScaleOfParents) {
  GameObject* parent = Make("Shelf");
  parent->transform().SetLocalScale({1, 1, 4});
  parent->transform().SetPosition({0, 0, 10});
  GameObject* child = Make("Board", parent);
  child->AddComponent<BoxCollider>()->center = {0, 0, -0.25f};  // 1 unit nearer once scaled
  Live(parent);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  // The parent's scale of 4 along z applies to both offset and size: the centre moves 0.25 * 4 = 1
  // nearer, and half the depth becomes 0.5 * 4 = 2.
  EXPECT_NEAR(hit.point.z, 10 - 1 - 2, 1e-3f);
  EXPECT_EQ(hit.gameObject.get(), child);
}

TEST_F(RaycastTest, HitsTheRightColliderOfABody) {
  GameObject* cart = Make("Cart");
  cart->transform().SetPosition({0, 0, 5});
  // Two boxes share one body: the front one spans z = 3.5 to 4.5, the back one 5.5 to 6.5. A ray
  // from either end must name the box it meets, not just the object.
  auto* front = cart->AddComponent<BoxCollider>();
  front->center = {0, 0, -1};
  auto* back = cart->AddComponent<BoxCollider>();
  back->center = {0, 0, 1};
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Live(cart);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider.get(), front);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, -1}}, hit));
  EXPECT_EQ(hit.collider.get(), back);
}

// Where a ray from high above lands on each primitive at the origin.
struct MeshCase {
  const char* mesh;
  float top;
};

class MeshTop : public PhysicsTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MeshTop, RayFromAboveLandsOnTheTop) {
  GameObject* g = Make("Thing");
  g->AddComponent<MeshCollider>()->mesh = GetParam().mesh;
  Live(g);
  RaycastHit hit;
  // Slightly off the axis, where a sphere of radius 0.5 is only about 0.0002 lower than at its
  // very top, well within the tolerance.
  ASSERT_TRUE(Physics::Raycast(Ray{{0.01f, 50, 0.01f}, {0, -1, 0}}, hit));
  EXPECT_NEAR(hit.point.y, GetParam().top, 0.02f);
  EXPECT_FALSE(LoggedContaining("unknown mesh"));
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshTop,
                         ::testing::Values(MeshCase{"box", 0.5f}, MeshCase{"sphere", 0.5f}, MeshCase{"cylinder", 1.0f},
                                           MeshCase{"capsule", 1.0f}, MeshCase{"cone", 0.5f}, MeshCase{"plane", 0.0f}),
                         [](const auto& info) { return std::string(info.param.mesh); });

TEST_F(RaycastTest, AnUnknownMeshIsReportedOnceAndActsAsABox) {
  GameObject* g = Make("Thing");
  g->AddComponent<MeshCollider>()->mesh = "teapot";
  Live(g);
  // Several steps and a ray all use the collider, yet the message must be logged just once.
  Steps(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 50, 0}, {0, -1, 0}}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  EXPECT_EQ(LogCount("MeshCollider on /Thing: unknown mesh 'teapot', using a box"), 1);
}

}  // namespace

// A caller may keep a ray's answer while the layout version stands, so it must
// move with every change that can change an answer, and stand otherwise.
TEST_F(RaycastTest, LayoutVersionMovesExactlyWithWhatRaysCanSee) {
  struct Case {
    const char* change;
    bool moves;
  };
  // The texts also choose what happens: the lines below compare them whole, and the words "ball"
  // and "kinematic" decide whether a ball is made and of which kind. Changing a text here means
  // changing its comparison too, or the case does nothing.
  const Case cases[] = {
      {"nothing", false},
      {"a collider-less object moves", false},
      {"a wall moves", true},
      {"a wall goes under another parent in place", true},
      {"a wall's collider is disabled", true},
      {"a wall is deactivated", true},
      {"a wall is destroyed", true},
      {"a wall appears", true},
      {"a wall becomes a trigger", true},
      {"a ball falls", true},
      {"a ball sleeps on the floor", false},
      {"a kinematic ball is moved", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const std::string change = c.change;
    Floor();
    GameObject* wall = Box("Wall", {0, 1, 5}, {2, 2, 0.2f});
    GameObject* holder = Box("Holder", {3, 1, 5}, {1, 1, 1});
    GameObject* empty = Make("Empty");
    Live(empty);
    // Made only for the cases about it, since a falling ball would move the version in the others.
    // At y = 0.25 it just touches the floor; at 3 it is still falling when the versions are
    // compared.
    GameObject* ball = change.find("ball") != std::string::npos
                           ? Ball("Ball", {0, change == "a ball falls" ? 3.0f : 0.25f, -3}, 0.25f, true,
                                  change.find("kinematic") != std::string::npos)
                           : nullptr;
    // Long enough for a ball resting on the floor to fall asleep.
    if (change == "a ball sleeps on the floor") {
      Steps(200);
      ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    }
    // Takes in the building of the scene, so that it does not count as the change under test.
    Steps(1);
    const uint64_t before = Physics::LayoutVersion();
    EXPECT_EQ(Physics::LayoutVersion(), before) << "asking again changes nothing";

    if (change == "a collider-less object moves") empty->transform().SetPosition({1, 2, 3});
    if (change == "a wall moves") wall->transform().SetPosition({0, 1, 4});
    if (change == "a wall goes under another parent in place") wall->transform().SetParent(&holder->transform(), true);
    if (change == "a wall's collider is disabled") wall->GetComponent<BoxCollider>()->SetEnabled(false);
    if (change == "a wall is deactivated") wall->SetActive(false);
    if (change == "a wall is destroyed") World::Destroy(wall);
    if (change == "a wall appears") Box("Second", {0, 1, 8}, {2, 2, 0.2f});
    if (change == "a wall becomes a trigger") wall->GetComponent<BoxCollider>()->isTrigger = true;
    if (change == "a kinematic ball is moved") ball->transform().SetPosition({1, 0.25f, -3});
    // Gives the ball a step to fall in and lets a destroy, carried out at the end of a frame, take
    // effect.
    Steps(1);
    const bool moved = Physics::LayoutVersion() != before;
    EXPECT_EQ(moved, c.moves);
    // The pointers above are dead after this. SetUp must follow, because the test framework calls
    // TearDown once more when the test ends.
    TearDown();  // a fresh world for the next case
    SetUp();
  }
}
