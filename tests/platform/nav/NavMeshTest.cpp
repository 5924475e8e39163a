// The navigation mesh: where a walker of the mother's size can go, and how.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

const Quaternion kUpright{1, 0, 0, 0};

// A 12 x 12 m floor slab whose top is at y = 0.
NavGeometry Floor() {
  NavGeometry g;
  g.AddBox({0, -0.1f, 0}, kUpright, {6, 0.1f, 6});
  return g;
}

// A wall across the floor at x = 0, from z = zFrom to z = zTo.
void Wall(NavGeometry& g, float zFrom, float zTo) {
  g.AddBox({0, 1.25f, (zFrom + zTo) / 2}, kUpright, {0.1f, 1.25f, (zTo - zFrom) / 2});
}

float Length(const std::vector<Vector3>& path) {
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
  return total;
}

NavAgent Mother() { return NavAgent{0.28f, 1.75f, 0.25f, 45.0f}; }

void Build(NavMesh& mesh, const NavGeometry& g) {
  std::string error;
  ASSERT_TRUE(mesh.Build(g, Mother(), error)) << error;
}

TEST(NavMesh, OpenFloorIsAStraightWalk) {
  NavMesh mesh;
  Build(mesh, Floor());
  auto path = mesh.FindPath({-4, 0, 0}, {4, 0, 0});
  ASSERT_GE(path.size(), 2u);
  EXPECT_NEAR(path.front().x, -4, 0.2f);
  EXPECT_NEAR(path.back().x, 4, 0.2f);
  EXPECT_NEAR(Length(path), 8, 0.3f);
  EXPECT_NEAR(path.back().y, 0, 0.15f) << "the path runs on the floor's top";
}

TEST(NavMesh, AWallIsWalkedAround) {
  NavGeometry g = Floor();
  Wall(g, -6, 3);  // open from z = 3 to the edge at 6
  NavMesh mesh;
  Build(mesh, g);
  auto path = mesh.FindPath({-4, 0, 0}, {4, 0, 0});
  ASSERT_FALSE(path.empty());
  // Around the end of the wall at z = 3 and back: well over the 8 m of a straight line.
  EXPECT_GT(Length(path), 10.0f);
  bool passesTheEnd = false;
  for (const Vector3& p : path) passesTheEnd |= p.z > 3.0f + 0.2f;
  EXPECT_TRUE(passesTheEnd) << "the walk keeps her radius clear of the wall's end";
}

// A door gap in a wall that closes the floor off: a gap wider than her
// capsule lets her through, a narrower one does not.
class DoorGap : public ::testing::TestWithParam<std::pair<float, bool>> {};

TEST_P(DoorGap, PassesOnlyWhenWideEnough) {
  const auto [width, passes] = GetParam();
  NavGeometry g = Floor();
  Wall(g, -6, -width / 2);
  Wall(g, width / 2, 6);
  NavMesh mesh;
  Build(mesh, g);
  auto path = mesh.FindPath({-4, 0, -3}, {4, 0, -3});
  EXPECT_EQ(!path.empty(), passes) << "gap of " << width << " m";
  if (passes) {
    // The walk bends at the gap: a corner at the wall, inside the opening.
    bool cornerInTheGap = false;
    for (const Vector3& p : path) cornerInTheGap |= std::abs(p.x) < 0.5f && std::abs(p.z) < width / 2;
    EXPECT_TRUE(cornerInTheGap);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, DoorGap,
                         ::testing::Values(std::make_pair(0.9f, true), std::make_pair(1.5f, true),
                                           std::make_pair(0.4f, false)));

TEST(NavMesh, AnIslandCannotBeReached) {
  NavGeometry g = Floor();
  g.AddBox({20, -0.1f, 0}, kUpright, {2, 0.1f, 2});  // a separate slab, 12 m away
  NavMesh mesh;
  Build(mesh, g);
  ASSERT_TRUE(mesh.NearestPoint({20, 0, 0}).has_value()) << "the island itself is walkable";
  EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {20, 0, 0}).empty());
  EXPECT_FALSE(mesh.Connected({0, 0, 0}, {20, 0, 0}));
  EXPECT_TRUE(mesh.Connected({19, 0, 0}, {21, 0, 0}));
}

TEST(NavMesh, AStepUpToHerStepHeightIsClimbedAndAHigherOneIsNot) {
  NavGeometry g = Floor();
  g.AddBox({3, 0.1f, -3}, kUpright, {1, 0.1f, 1});  // 0.2 m: a step
  g.AddBox({3, 0.3f, 3}, kUpright, {1, 0.3f, 1});   // 0.6 m: a table top
  NavMesh mesh;
  Build(mesh, g);
  EXPECT_TRUE(mesh.Connected({-3, 0, 0}, {3, 0.2f, -3}));
  EXPECT_FALSE(mesh.Connected({-3, 0, 0}, {3, 0.6f, 3}, 0.3f));
}

TEST(NavMesh, NearestPointLiesOnTheFloorAndNothingFarAway) {
  NavMesh mesh;
  Build(mesh, Floor());
  auto p = mesh.NearestPoint({1, 0.5f, 1});
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->y, 0, 0.15f);
  EXPECT_NEAR(p->x, 1, 0.05f);
  EXPECT_FALSE(mesh.NearestPoint({40, 0, 40}).has_value());
}

TEST(NavMesh, NothingToStandOnIsAClearError) {
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build(NavGeometry{}, Mother(), error));
  EXPECT_EQ(error, "no solid geometry to walk on");
  NavGeometry pole;
  pole.AddBox({0, 1, 0}, kUpright, {0.05f, 1, 0.05f});  // too small to stand on
  EXPECT_FALSE(mesh.Build(pole, Mother(), error));
  EXPECT_FALSE(mesh.Built());
  EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
}

// Geometry that would overflow the builder's grid or exhaust memory is
// refused before the builder sees it, naming the solid that breaks the limit.
struct Oversize {
  const char* what;
  Vector3 centre;
  Vector3 half;
  const char* says;
};

class OversizeGeometry : public ::testing::TestWithParam<Oversize> {};

TEST_P(OversizeGeometry, IsRefusedNamingItsSource) {
  const Oversize& c = GetParam();
  NavGeometry g;
  g.BeginPiece("the floor");
  g.AddBox({0, -0.1f, 0}, kUpright, {6, 0.1f, 6});
  g.BeginPiece("the culprit");
  g.AddBox(c.centre, kUpright, c.half);
  g.BeginPiece("a chair");
  g.AddBox({2, 0.4f, 2}, kUpright, {0.3f, 0.4f, 0.3f});
  NavMesh mesh;
  std::string error;
  ASSERT_FALSE(mesh.Build(g, Mother(), error)) << c.what;
  EXPECT_EQ(error.rfind("the culprit ", 0), 0u) << c.what << ": " << error;
  EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  EXPECT_FALSE(mesh.Built());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Limits, OversizeGeometry,
    ::testing::Values(Oversize{"scaled to a billion metres", {0, 0, 0}, {1e9f, 1, 1e9f}, "outside the walkable world"},
                      Oversize{"placed at 1e30", {1e30f, 0, 0}, {1, 1, 1}, "outside the walkable world"},
                      Oversize{"a corner that is no number", {kNaN, 0, 0}, {1, 1, 1}, "not a finite number"},
                      Oversize{"far out in both directions", {450, 0, -450}, {1, 1, 1}, "stretches the walkable ground"},
                      Oversize{"high above the floor", {0, 450, 0}, {1, 1, 1}, "tall"},
                      Oversize{"a slab of 140 m square", {0, -1, 0}, {70, 0.1f, 70}, "cells of the navigation grid"}));

// A box scaled to nothing in the only solid: the grid would have no columns.
TEST(NavMesh, GeometryThinnerThanACellIsRefused) {
  for (Vector3 half : {Vector3(0, 0, 0), Vector3(0.01f, 1, 5), Vector3(5, 1, 0.01f)}) {
    NavGeometry g;
    g.BeginPiece("the sliver");
    g.AddBox({0, 0, 0}, kUpright, half);
    NavMesh mesh;
    std::string error;
    EXPECT_FALSE(mesh.Build(g, Mother(), error));
    EXPECT_EQ(error.rfind("the sliver ", 0), 0u) << error;
    EXPECT_NE(error.find("less than one cell"), std::string::npos) << error;
  }
}

TEST(NavMesh, GeometryJustInsideTheLimitsStillBuilds) {
  NavGeometry g = Floor();
  g.AddBox({0, 0.5f, 400}, kUpright, {0.5f, 0.5f, 0.5f});  // a crate 400 m off: long but narrow
  NavMesh mesh;
  std::string error;
  EXPECT_TRUE(mesh.Build(g, Mother(), error)) << error;
}

class UnwalkableCapsule : public ::testing::TestWithParam<NavAgent> {};

TEST_P(UnwalkableCapsule, IsAClearError) {
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build(Floor(), GetParam(), error));
  EXPECT_NE(error.find("the walker's capsule"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnwalkableCapsule,
                         ::testing::Values(NavAgent{0.28f, 0.0f, 0.25f, 45}, NavAgent{-1, 1.75f, 0.25f, 45},
                                           NavAgent{0.28f, 1e30f, 0.25f, 45}, NavAgent{kNaN, 1.75f, 0.25f, 45},
                                           NavAgent{0.28f, 1.75f, 5.0f, 45}));

// From a scene: solid scenery counts, trigger volumes and moving bodies do not.
class SceneGeometry : public TestWorld {};

TEST_F(SceneGeometry, TakesSolidSceneryOnly) {
  auto box = [&](const std::string& name, Vector3 at, Vector3 size) {
    GameObject* o = Make(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  };
  box("Floor", {0, -0.1f, 0}, {12, 0.2f, 12});
  box("Wall", {0, 1.25f, 0}, {0.2f, 2.5f, 12});   // splits the floor in two
  GameObject* door = box("Door", {0, 1, 8}, {1, 2, 1});
  door->AddComponent<Rigidbody>()->isKinematic = true;  // a door as it stands counts
  GameObject* ball = box("Ball", {3, 0.5f, 3}, {1, 1, 1});
  ball->AddComponent<Rigidbody>();  // thrown things move: not scenery
  GameObject* trigger = box("PickPoint", {-3, 0.5f, -3}, {1, 1, 1});
  trigger->GetComponent<BoxCollider>()->isTrigger = true;
  for (GameObject* o : {World::Find("Floor"), World::Find("Wall"), door, ball, trigger}) Live(o);

  NavGeometry g = CollectStaticGeometry();
  EXPECT_EQ(g.TriangleCount(), 3u * 12u) << "floor, wall and door: twelve triangles a box";
  NavMesh mesh;
  Build(mesh, g);
  EXPECT_FALSE(mesh.Connected({-3, 0, 0}, {3, 0, 0})) << "the wall parts the halves";
  EXPECT_TRUE(mesh.Connected({3, 0, -3}, {3, 0, 3})) << "the ball is no obstacle";
}

TEST_F(SceneGeometry, AHugeColliderIsNamedByItsObject) {
  GameObject* floor = Make("Floor");
  floor->transform().SetPosition({0, -0.1f, 0});
  floor->AddComponent<BoxCollider>()->size = {12, 0.2f, 12};
  GameObject* shelf = Make("Shelf", floor);
  shelf->transform().SetLocalScale({1e9f, 1, 1});
  shelf->AddComponent<BoxCollider>();
  Live(floor);
  NavMesh mesh;
  std::string error;
  ASSERT_FALSE(mesh.Build(CollectStaticGeometry(), Mother(), error));
  EXPECT_EQ(error.rfind("the BoxCollider of /Floor/Shelf ", 0), 0u) << error;
}

}  // namespace
