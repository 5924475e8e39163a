#pragma once
// How far each open cell of a floor plan is from one goal, walking round what
// is closed (straight and diagonal steps, never cutting a closed corner), and
// the way down to the goal from any point. The distances are worked out a
// slice at a time, so a new goal never costs one frame more than its budget.
#include <queue>
#include <utility>
#include <vector>

#include "guidance/WalkGrid.h"

class RouteField {
 public:
  // Starts over towards the open cell nearest `goal` (none within reach: no way anywhere).
  void Begin(const WalkGrid& grid, const Vector2& goal);
  // Settles up to `budget` more cells; true once every reachable cell has its distance.
  bool Advance(int budget);
  bool done() const { return grid_ && frontier_.empty(); }
  bool Reaches(const WalkGrid::Cell& c) const;
  float DistanceAt(const WalkGrid::Cell& c) const;  // in cell widths; infinite where unreachable
  // The way from `from` to the goal, as floor points (x, z): `from` itself,
  // the corners where the way turns, and the goal. Straight wherever the plan
  // is clear. Empty when the field is not done or no way leads there.
  std::vector<Vector2> WayFrom(const Vector2& from) const;

 private:
  const WalkGrid* grid_ = nullptr;
  Vector2 goal_{};
  std::vector<float> distance_;
  using Entry = std::pair<float, int>;  // distance so far, cell index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> frontier_;
};
