// The route's search on a small floor plan: round a wall through its one
// doorway, never between two closed corners, straight where nothing stands in
// the way, the same when worked out in slices, and nothing where no way is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guidance/RouteField.h"
#include "guidance/WalkGrid.h"

namespace {

// A plan drawn row by row, the first string the north (highest z) row: '.'
// open, '#' closed; cells of 1 m from (0, 0).
WalkGrid Plan(const std::vector<std::string>& drawing) {
  const int rows = static_cast<int>(drawing.size()), columns = static_cast<int>(drawing[0].size());
  std::string runs;
  char value = '#';
  int run = 0;
  for (int j = 0; j < rows; ++j)
    for (char c : drawing[static_cast<size_t>(rows - 1 - j)]) {
      if (c != value) {
        runs += std::to_string(run) + " ";
        value = c;
        run = 0;
      }
      ++run;
    }
  runs += std::to_string(run);
  std::string error;
  auto grid = WalkGrid::Read(0, 0, 1, columns, rows, runs, error);
  EXPECT_TRUE(grid) << error;
  return *grid;
}

// Every leg of the way crosses open cells only.
void ExpectOnOpenFloor(const WalkGrid& g, const std::vector<Vector2>& way) {
  for (size_t k = 1; k < way.size(); ++k)
    EXPECT_TRUE(g.Clear(way[k - 1], way[k])) << "leg " << k << " from (" << way[k - 1].x << ", " << way[k - 1].y
                                             << ") to (" << way[k].x << ", " << way[k].y << ") crosses a closed cell";
}

const std::vector<std::string> kTwoRooms = {
    "..........",
    "....#.....",
    "....#.....",
    "....#.....",
    "....#.....",
    "....#.....",
};

TEST(RouteField, GoesRoundTheWallThroughItsDoorway) {
  const WalkGrid g = Plan({
      "....#.....",
      "..........",  // the doorway, in the second row from the north
      "....#.....",
      "....#.....",
      "....#.....",
      "....#.....",
  });
  RouteField f;
  f.Begin(g, {8.5f, 0.5f});
  ASSERT_TRUE(f.Advance(g.size() * 8));
  const std::vector<Vector2> way = f.WayFrom({1.5f, 0.5f});
  ASSERT_GE(way.size(), 3u) << "a straight line would go through the wall";
  EXPECT_EQ(way.front(), Vector2(1.5f, 0.5f));
  EXPECT_EQ(way.back(), Vector2(8.5f, 0.5f));
  ExpectOnOpenFloor(g, way);
  bool throughDoorway = false;
  for (size_t k = 1; k < way.size(); ++k)
    for (float t = 0; t <= 1; t += 0.05f) {
      const Vector2 p = way[k - 1] + (way[k] - way[k - 1]) * t;
      throughDoorway |= g.CellAt(p.x, p.y) == WalkGrid::Cell{4, 4};
    }
  EXPECT_TRUE(throughDoorway);
  // Walking it takes what the field says, give or take the straightening.
  float length = 0;
  for (size_t k = 1; k < way.size(); ++k) length += glm::length(way[k] - way[k - 1]);
  EXPECT_LE(length, f.DistanceAt(g.CellAt(1.5f, 0.5f)) + 0.01f);
  EXPECT_GT(length, 10.0f);  // up to the doorway and back down: no shorter way round
}

TEST(RouteField, AStraightWayWhereNothingStandsBetween) {
  const WalkGrid g = Plan(kTwoRooms);
  RouteField f;
  f.Begin(g, {3.5f, 4.5f});
  ASSERT_TRUE(f.Advance(1000));
  const std::vector<Vector2> way = f.WayFrom({0.5f, 0.5f});
  ASSERT_EQ(way.size(), 2u);
  EXPECT_EQ(way[1], Vector2(3.5f, 4.5f));
}

TEST(RouteField, NeverSqueezesBetweenTwoClosedCorners) {
  // Open cells touch only at a corner: no diagonal step between them.
  const WalkGrid g = Plan({
      "..#",
      "#..",
  });
  RouteField f;
  f.Begin(g, {2.5f, 0.5f});
  ASSERT_TRUE(f.Advance(100));
  EXPECT_TRUE(f.Reaches(g.CellAt(0.5f, 1.5f)));
  EXPECT_NEAR(f.DistanceAt(g.CellAt(0.5f, 1.5f)), 3.0f, 1e-4f) << "left, down, right: three straight steps";
  const WalkGrid corner = Plan({
      ".#",
      "#.",
  });
  f.Begin(corner, {1.5f, 0.5f});
  ASSERT_TRUE(f.Advance(100));
  EXPECT_FALSE(f.Reaches(corner.CellAt(0.5f, 1.5f)));
  EXPECT_TRUE(f.WayFrom({0.5f, 1.5f}).empty());
}

TEST(RouteField, NoWayIntoAClosedRoom) {
  const WalkGrid g = Plan({
      "....#...",
      "....#...",
      "....#...",
  });
  RouteField f;
  f.Begin(g, {6.5f, 1.5f});
  ASSERT_TRUE(f.Advance(1000));
  EXPECT_TRUE(f.WayFrom({1.5f, 1.5f}).empty());
  EXPECT_FALSE(f.WayFrom({7.5f, 0.5f}).empty());
}

TEST(RouteField, APlaceOnFurnitureIsReachedAtItsEdge) {
  // The goal stands on a closed cell (a table): the way ends on the open cell beside it.
  const WalkGrid g = Plan({
      "......",
      "...##.",
      "...##.",
      "......",
  });
  RouteField f;
  f.Begin(g, {4.2f, 2.0f});
  ASSERT_TRUE(f.Advance(1000));
  const std::vector<Vector2> way = f.WayFrom({0.5f, 1.5f});
  ASSERT_FALSE(way.empty());
  EXPECT_TRUE(g.Open(g.CellAt(way.back().x, way.back().y)));
  EXPECT_LT(glm::length(way.back() - Vector2(4.2f, 2.0f)), 1.5f);
  ExpectOnOpenFloor(g, way);
}

TEST(RouteField, WorkedOutInSlicesItGivesTheSameDistances) {
  const WalkGrid g = Plan(kTwoRooms);
  RouteField whole, sliced;
  whole.Begin(g, {9.5f, 0.5f});
  ASSERT_TRUE(whole.Advance(100000));
  sliced.Begin(g, {9.5f, 0.5f});
  int slices = 1;
  while (!sliced.Advance(5)) ++slices;
  EXPECT_GT(slices, 5) << "a budget of five cells cannot settle the plan at once";
  EXPECT_GE(sliced.WayFrom({0.5f, 0.5f}).size(), 2u);
  for (int j = 0; j < g.rows(); ++j)
    for (int i = 0; i < g.columns(); ++i)
      EXPECT_FLOAT_EQ(sliced.DistanceAt({i, j}), whole.DistanceAt({i, j})) << i << ", " << j;
  // Not done yet: no way at all, rather than a half-known one.
  RouteField early;
  early.Begin(g, {9.5f, 0.5f});
  EXPECT_FALSE(early.Advance(3));
  EXPECT_TRUE(early.WayFrom({0.5f, 0.5f}).empty());
}

TEST(WalkGrid, RunsThatDoNotFillThePlanAreRefused) {
  struct Case {
    const char* what;
    int columns, rows;
    const char* runs;
    const char* says;
  };
  const Case cases[] = {
      {"too few cells", 3, 2, "2 3", "cover 5 of its 3 x 2 cells"},
      {"too many cells", 3, 2, "2 3 4", "cover more than its 3 x 2 cells"},
      {"no number", 3, 2, "2 x 4", "no count of cells"},
      {"a number run into a word", 3, 2, "2 4z", "no count of cells"},
      {"no cells at all", 0, 2, "", "at least one column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WalkGrid::Read(0, 0, 1, c.columns, c.rows, c.runs, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  const auto g = WalkGrid::Read(-1, -1, 0.5f, 3, 2, "2 3 1", error);
  ASSERT_TRUE(g) << error;
  // Closed first: two closed, three open, one closed, row by row from (-1, -1).
  EXPECT_FALSE(g->Open(0, 0));
  EXPECT_FALSE(g->Open(1, 0));
  EXPECT_TRUE(g->Open(2, 0));
  EXPECT_TRUE(g->Open(0, 1));
  EXPECT_TRUE(g->Open(1, 1));
  EXPECT_FALSE(g->Open(2, 1));
  EXPECT_FALSE(g->Open(3, 1)) << "outside the plan is closed";
  EXPECT_EQ(g->CellAt(0.1f, -0.6f), (WalkGrid::Cell{2, 0}));
  EXPECT_EQ(g->Centre({2, 0}), Vector2(0.25f, -0.75f));
}

}  // namespace

// The steps a plan offers from each cell, as the route takes them: onto open
// cells only, out of the plan never, and diagonally only past two open sides.
TEST(RouteField, EachCellOffersTheStepsOntoOpenFloorWithoutSqueezing) {
  const WalkGrid g = Plan({
      ".#..",
      "#...",
      "..#.",
      "....",
  });
  struct Case {
    int i, j;          // the cell (x, z from the south-west corner)
    int di, dj;        // the step
    bool allowed;
  };
  const Case cases[] = {
      {0, 0, 1, 0, true},    {0, 0, 0, 1, true},   {0, 0, 1, 1, true},    {0, 0, -1, 0, false},
      {0, 0, 0, -1, false},  {1, 1, 1, 0, false},  {1, 1, 0, 1, true},    {1, 1, 1, 1, false},
      {1, 1, -1, 1, false},  {3, 2, -1, 1, true},  {2, 3, -1, -1, false}, {3, 3, 1, 0, false},
      {0, 3, 0, 1, false},   {3, 0, -1, 1, false}, {2, 2, 0, -1, false},  {1, 2, 1, 1, false},
      {2, 2, 1, 0, true},    {0, 1, 1, -1, true},  {3, 1, -1, -1, false},
  };
  for (const Case& c : cases) {
    int k = 0;
    while (WalkGrid::kSteps[k].di != c.di || WalkGrid::kSteps[k].dj != c.dj) ++k;
    const bool offered = (g.Steps(g.Index(c.i, c.j)) >> k) & 1u;
    EXPECT_EQ(offered, c.allowed) << "from (" << c.i << ", " << c.j << ") by (" << c.di << ", " << c.dj << ")";
  }
}
