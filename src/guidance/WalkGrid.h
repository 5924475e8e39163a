#pragma once
// The floor plan a route is found on: the floor seen from above as square
// cells, each open (she can stand there, clear of walls and furniture) or
// closed. Content gives it as run lengths, row by row from the corner at
// (originX, originZ), x along a row, closed cells first; scripts/lay-guidance
// writes it from the same walls, furniture and doors the trails are laid round.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class WalkGrid {
 public:
  struct Cell {
    int i = 0, j = 0;  // column (x), row (z)
    bool operator==(const Cell&) const = default;
  };

  // Reads the plan; an empty optional with `error` set when the runs do not
  // fill exactly columns x rows cells or are no numbers.
  static std::optional<WalkGrid> Read(float originX, float originZ, float cell, int columns, int rows,
                                      std::string_view runs, std::string& error);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int size() const { return columns_ * rows_; }
  bool Open(int i, int j) const { return i >= 0 && j >= 0 && i < columns_ && j < rows_ && open_[Index(i, j)]; }
  bool Open(const Cell& c) const { return Open(c.i, c.j); }
  int Index(int i, int j) const { return j * columns_ + i; }
  Cell CellOf(int index) const { return {index % columns_, index / columns_}; }
  // The cell under a point of the floor (x, z), which may lie outside the plan.
  Cell CellAt(float x, float z) const;
  Vector2 Centre(const Cell& c) const;
  // The open cell nearest (x, z) within `reach` cells, for a place that stands
  // on furniture or right against a wall.
  std::optional<Cell> NearestOpen(float x, float z, int reach) const;
  // Whether the straight line between two floor points crosses open cells only.
  bool Clear(const Vector2& a, const Vector2& b) const;

  // The eight steps from a cell to its neighbours, straight ones first, with
  // their length in cell widths.
  struct Step {
    int di, dj;
    float cost;
  };
  static constexpr Step kSteps[8] = {{1, 0, 1},           {-1, 0, 1},          {0, 1, 1},           {0, -1, 1},
                                     {1, 1, 1.41421356f}, {1, -1, 1.41421356f}, {-1, 1, 1.41421356f}, {-1, -1, 1.41421356f}};
  // Bit k set: step k from the cell at `index` may be taken. It must land on
  // an open cell, and a diagonal step also needs both straight steps beside
  // it open (she cannot squeeze between two closed corners). Worked out for
  // the whole plan at the first ask (a route asks for every cell it settles;
  // a plan only read to be checked never pays for it).
  unsigned char Steps(int index) const {
    if (steps_.empty()) FillSteps();
    return steps_[static_cast<size_t>(index)];
  }

 private:
  float originX_ = 0, originZ_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<unsigned char> open_;
  void FillSteps() const;
  mutable std::vector<unsigned char> steps_;
};
