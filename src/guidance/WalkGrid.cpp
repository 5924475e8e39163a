/*
 * Turns run lengths into a grid of open and closed cells and answers the geometric questions a
 * route search asks of it. Read is the way in and hands out a grid only when the runs fill it
 * exactly. The queries then convert between floor points and cells and treat whatever lies outside
 * the plan as closed. The step table is derived from the open cells when first asked for and kept.
 */
#include "guidance/WalkGrid.h"

#include <charconv>
#include <cmath>

std::optional<WalkGrid> WalkGrid::Read(float originX, float originZ, float cell, int columns, int rows,
                                       std::string_view runs, std::string& error) {
  // Written as a negated comparison so that a NaN cell size is refused too.
  if (!(cell > 0) || columns <= 0 || rows <= 0) {
    error = "the floor plan needs a cell size above 0 and at least one column and one row";
    return std::nullopt;
  }
  WalkGrid g;
  g.originX_ = originX;
  g.originZ_ = originZ;
  g.cell_ = cell;
  g.columns_ = columns;
  g.rows_ = rows;
  const size_t total = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  g.open_.reserve(total);
  unsigned char value = 0;
  const char* at = runs.data();
  const char* end = at + runs.size();
  while (at < end) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    size_t run = 0;
    const auto [next, ec] = std::from_chars(at, end, run);
    if (ec != std::errc() || (next < end && *next != ' ')) {
      error = "the floor plan's runs hold \"" + std::string(at, std::min<size_t>(12, static_cast<size_t>(end - at))) +
              "\", which is no count of cells";
      return std::nullopt;
    }
    // Compared with the room left rather than by adding up, so a huge run cannot overflow the sum.
    // The subtraction cannot wrap, because this check keeps the filled count at or below the
    // total.
    if (run > total - g.open_.size()) {
      error = "the floor plan's runs cover more than its " + std::to_string(columns) + " x " + std::to_string(rows) +
              " cells";
      return std::nullopt;
    }
    g.open_.insert(g.open_.end(), run, value);
    // Flips after a run of 0 as well, so a plan whose first cell is open starts with 0. On a 3 x 2
    // plan, "2 3 1" gives closed, closed, open in the first row and open, open, closed in the
    // second.
    value ^= 1;
    at = next;
  }
  if (g.open_.size() != total) {
    error = "the floor plan's runs cover " + std::to_string(g.open_.size()) + " of its " + std::to_string(columns) +
            " x " + std::to_string(rows) + " cells";
    return std::nullopt;
  }
  return g;
}

// Packs the eight step tests of each cell into one byte. For the diagonal (1, 1), which is bit 4,
// the cells at (i+1, j+1), (i+1, j) and (i, j+1) must all be open.
void WalkGrid::FillSteps() const {
  steps_.assign(static_cast<size_t>(size()), 0);
  for (int j = 0; j < rows_; ++j)
    for (int i = 0; i < columns_; ++i) {
      unsigned char bits = 0;
      for (int k = 0; k < 8; ++k) {
        const Step& s = kSteps[k];
        const bool lands = Open(i + s.di, j + s.dj);
        const bool squeezes = s.di != 0 && s.dj != 0 && !(Open(i + s.di, j) && Open(i, j + s.dj));
        if (lands && !squeezes) bits = static_cast<unsigned char>(bits | (1u << k));
      }
      steps_[static_cast<size_t>(Index(i, j))] = bits;
    }
}

WalkGrid::Cell WalkGrid::CellAt(float x, float z) const {
  // Floor, not a plain cast, which rounds towards zero: with origin 0 and cell 0.5, x = -0.2 must
  // give column -1, outside the plan, and not column 0.
  return {static_cast<int>(std::floor((x - originX_) / cell_)), static_cast<int>(std::floor((z - originZ_) / cell_))};
}

Vector2 WalkGrid::Centre(const Cell& c) const {
  return {originX_ + (static_cast<float>(c.i) + 0.5f) * cell_, originZ_ + (static_cast<float>(c.j) + 0.5f) * cell_};
}

std::optional<WalkGrid::Cell> WalkGrid::NearestOpen(float x, float z, int reach) const {
  const Cell at = CellAt(x, z);
  // Rings are searched outwards, and the first one holding an open cell settles the answer.
  // Distances to cell centres are compared only within that ring, and a tie keeps the cell met
  // first.
  for (int r = 0; r <= reach; ++r) {
    std::optional<Cell> best;
    float bestDistance = 0;
    // The ring of cells r away (in the larger of the two axes).
    for (int j = at.j - r; j <= at.j + r; ++j)
      for (int i = at.i - r; i <= at.i + r; ++i) {
        if (std::max(std::abs(i - at.i), std::abs(j - at.j)) != r || !Open(i, j)) continue;
        const Vector2 c = Centre({i, j});
        const float d = (c.x - x) * (c.x - x) + (c.y - z) * (c.y - z);
        if (!best || d < bestDistance) {
          best = Cell{i, j};
          bestDistance = d;
        }
      }
    if (best) return best;
  }
  return std::nullopt;
}

bool WalkGrid::Clear(const Vector2& a, const Vector2& b) const {
  // Samples a quarter of a cell apart: no open-looking line slips between two closed cells.
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  // The added 1 keeps the divisor below above zero when both points coincide. With cell 0.5 and a
  // length of 1, this gives 8 + 1 = 9 steps, hence ten samples with both ends included.
  const int steps = static_cast<int>(length / (cell_ * 0.25f)) + 1;
  for (int s = 0; s <= steps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(steps);
    if (!Open(CellAt(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t))) return false;
  }
  return true;
}
