#include "guidance/RouteField.h"

#include <cmath>
#include <limits>

namespace {
constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr int kReach = 6;  // cells searched round a place that stands where she cannot

using Step = WalkGrid::Step;
constexpr const Step (&kSteps)[8] = WalkGrid::kSteps;

bool CanStep(const WalkGrid& g, int index, int k) { return (g.Steps(index) >> k) & 1u; }
}  // namespace

void RouteField::Begin(const WalkGrid& grid, const Vector2& goal) {
  grid_ = &grid;
  goal_ = goal;
  distance_.assign(static_cast<size_t>(grid.size()), kUnreached);
  frontier_ = {};
  if (const auto start = grid.NearestOpen(goal.x, goal.y, kReach)) {
    const int index = grid.Index(start->i, start->j);
    distance_[static_cast<size_t>(index)] = 0;
    frontier_.push({0.0f, index});
  }
}

bool RouteField::Advance(int budget) {
  if (!grid_) return false;
  while (!frontier_.empty() && budget-- > 0) {
    const auto [d, index] = frontier_.top();
    frontier_.pop();
    if (d > distance_[static_cast<size_t>(index)]) continue;  // settled already by a shorter way
    const unsigned char steps = grid_->Steps(index);
    const int columns = grid_->columns();
    for (int k = 0; k < 8; ++k) {
      if (!((steps >> k) & 1u)) continue;
      const Step& s = kSteps[k];
      const int next = index + s.dj * columns + s.di;
      const float nd = d + s.cost;
      if (nd < distance_[static_cast<size_t>(next)]) {
        distance_[static_cast<size_t>(next)] = nd;
        frontier_.push({nd, next});
      }
    }
  }
  return done();
}

bool RouteField::Reaches(const WalkGrid::Cell& c) const {
  return grid_ && grid_->Open(c) && distance_[static_cast<size_t>(grid_->Index(c.i, c.j))] < kUnreached;
}

float RouteField::DistanceAt(const WalkGrid::Cell& c) const {
  return Reaches(c) ? distance_[static_cast<size_t>(grid_->Index(c.i, c.j))] : kUnreached;
}

std::vector<Vector2> RouteField::WayFrom(const Vector2& from) const {
  std::vector<Vector2> way;
  if (!done()) return way;
  const WalkGrid& g = *grid_;
  // Where she stands may be a closed cell (right against a table): start from
  // the nearest open one. An open cell the goal's distances never reached is
  // cut off from it: no way, rather than one through a wall.
  WalkGrid::Cell at = g.CellAt(from.x, from.y);
  if (!g.Open(at)) {
    const std::optional<WalkGrid::Cell> open = g.NearestOpen(from.x, from.y, kReach);
    if (!open) return way;
    at = *open;
  }
  if (!Reaches(at)) return way;
  // Downhill, cell by cell, to the goal.
  std::vector<Vector2> cells{g.Centre(at)};
  for (int guard = g.size(); DistanceAt(at) > 0 && guard > 0; --guard) {
    WalkGrid::Cell best = at;
    float bestDistance = DistanceAt(at);
    for (int k = 0; k < 8; ++k) {
      if (!CanStep(g, g.Index(at.i, at.j), k)) continue;
      const Step& s = kSteps[k];
      const WalkGrid::Cell n{at.i + s.di, at.j + s.dj};
      if (DistanceAt(n) < bestDistance) {
        best = n;
        bestDistance = DistanceAt(n);
      }
    }
    if (best == at) break;
    at = best;
    cells.push_back(g.Centre(at));
  }
  // Straightened: from each corner, on to the farthest cell in plain sight.
  way.push_back(from);
  size_t anchor = 0;
  Vector2 corner = from;
  for (size_t k = 1; k < cells.size(); ++k) {
    if (g.Clear(corner, cells[k])) continue;
    if (k - 1 > anchor) {
      anchor = k - 1;
      corner = cells[anchor];
      way.push_back(corner);
    } else {
      // Not even the next cell is in sight from where she stands (she is in a
      // closed cell): go by the cell centres.
      anchor = k;
      corner = cells[k];
      way.push_back(corner);
    }
  }
  way.push_back(cells.back());
  if (g.Clear(cells.back(), goal_)) way.back() = goal_;  // on to the place itself when nothing stands between
  return way;
}
