// The objective marker: over the place while it is in view, at the screen's
// edge on the way to it (arrowhead turned towards it) when it is not, and
// its distance in whole metres.
#include <gtest/gtest.h>

#include <cmath>

#include "guidance/ObjectiveMarker.h"

namespace {

TEST(ObjectiveMarker, SitsOverThePlaceOrAtTheEdgeTowardsIt) {
  struct Case {
    const char* what;
    Vector3 viewport;
    float x, y;  // pixels on a 1000 x 500 screen, margin 50
    bool atEdge;
    float degrees;
  };
  const Case cases[] = {
      {"in view", {0.25f, 0.75f, 8}, 250, 125, false, 0},
      {"right, out of view", {1.6f, 0.5f, 8}, 950, 250, true, 90},
      {"left", {-0.4f, 0.5f, 8}, 50, 250, true, -90},
      {"above", {0.5f, 1.8f, 8}, 500, 50, true, 0},
      {"below", {0.5f, -2.0f, 8}, 500, 450, true, 180},
      {"inside the margin still counts as out", {0.97f, 0.5f, 8}, 950, 250, true, 90},
      // Behind the camera the projection lands mirrored: the way is the other side.
      {"behind, to the right", {0.3f, 0.5f, -4}, 950, 250, true, 90},
      {"straight behind", {0.5f, 0.5f, -4}, 500, 450, true, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ObjectiveMarker::Placement p = ObjectiveMarker::Place(c.viewport, 1000, 500, 50, 50);
    EXPECT_NEAR(p.centre.x, c.x, 0.5f);
    EXPECT_NEAR(p.centre.y, c.y, 0.5f);
    EXPECT_EQ(p.atEdge, c.atEdge);
    if (c.atEdge) {
      EXPECT_NEAR(std::remainder(p.degrees - c.degrees, 360.0f), 0, 0.5f);
    }
  }
  // Up and to the right: on the top edge, on the line from the centre, turned between the two.
  const ObjectiveMarker::Placement corner = ObjectiveMarker::Place({1.5f, 1.5f, 8}, 1000, 500, 50, 50);
  EXPECT_TRUE(corner.atEdge);
  EXPECT_NEAR(corner.centre.y, 50, 0.5f);
  EXPECT_NEAR(corner.centre.x, 500 + 1000 * 0.4f, 0.5f);  // the top margin is met first
  EXPECT_NEAR(corner.degrees, std::atan2(1000.0f, 500.0f) * 180 / 3.14159265f, 0.5f);
}

TEST(ObjectiveMarker, KeepsItsOwnMarginFromTheTopAndBottom) {
  const ObjectiveMarker::Placement top = ObjectiveMarker::Place({0.5f, 3, 8}, 720, 1280, 50, 120);
  EXPECT_NEAR(top.centre.y, 120, 0.5f);
  const ObjectiveMarker::Placement side = ObjectiveMarker::Place({3, 0.5f, 8}, 720, 1280, 50, 120);
  EXPECT_NEAR(side.centre.x, 670, 0.5f);
}

TEST(ObjectiveMarker, PicksTheArrowheadNearestTheWay) {
  const std::pair<float, int> cases[] = {{0, 0},   {20, 0},  {25, 1},  {90, 2},  {-90, 6},
                                         {180, 4}, {-180, 4}, {-20, 0}, {-30, 7}, {359, 0}};
  for (auto [degrees, k] : cases) EXPECT_EQ(ObjectiveMarker::PointerFor(degrees, 8), k) << degrees;
  EXPECT_EQ(ObjectiveMarker::PointerFor(135, 1), 0) << "a single arrowhead serves every way";
}

TEST(ObjectiveMarker, SaysTheDistanceInWholeMetres) {
  const std::pair<float, const char*> cases[] = {
      {0, "0 m"}, {0.4f, "0 m"}, {0.6f, "1 m"}, {16.96f, "17 m"}, {-2, "0 m"}};
  for (auto [metres, text] : cases) EXPECT_EQ(ObjectiveMarker::DistanceText(metres), text) << metres;
}

}  // namespace
