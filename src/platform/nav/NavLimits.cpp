/*
 * Estimates what a mesh build would cost and refuses geometry that goes past a limit, naming a
 * source to blame. CheckNavLimits runs from cheap to dear: cell sizes, corners, extent and grid
 * size, then the span count. CheckCorners must come first, because it fills the bounds and proves
 * the indices that the later steps use unchecked. Extents and counts are kept in doubles, so a
 * huge product is compared with its limit instead of overflowing an int.
 */
#include "platform/nav/NavLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {
std::string Metres(double v) {
  char buf[48];
  // Four significant digits keep messages short: 12.3456 prints as "12.35 m", and very large
  // values switch to exponent form.
  std::snprintf(buf, sizeof buf, "%.4g m", v);
  return buf;
}

const char* AxisName(int axis) { return axis == 0 ? "x" : axis == 1 ? "y" : "z"; }

struct Bounds {
  double min[3] = {0, 0, 0};
  double max[3] = {0, 0, 0};
  double Size(int axis) const { return max[axis] - min[axis]; }
};

// Does no range check of its own: triangle indices must have passed CheckCorners. The index is
// widened before the multiplication.
float Coord(const NavGeometry& g, int vertex, int axis) { return g.vertices[static_cast<size_t>(vertex) * 3 + axis]; }

// The source of the triangle whose corner lies farthest along `axis` from
// where most of the geometry is (the median corner): the piece that stretches
// the grid, not the house it stretches away from.
std::string Outlier(const NavGeometry& g, int axis) {
  // Needs at least one vertex, because the middle element is read. For coordinates 0, 1, 2, 3 and
  // 400 the median is 2, so the triangle reaching 400 is blamed; a mean of 81.2 would be dragged
  // towards the outlier.
  std::vector<float> coords;
  coords.reserve(g.vertices.size() / 3);
  for (size_t v = 0; v < g.vertices.size() / 3; ++v) coords.push_back(Coord(g, static_cast<int>(v), axis));
  auto middle = coords.begin() + static_cast<long>(coords.size() / 2);
  std::nth_element(coords.begin(), middle, coords.end());
  const double median = *middle;
  size_t worst = 0;
  double farthest = -1;
  for (size_t t = 0; t < g.TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k) {
      const double d = std::fabs(Coord(g, g.triangles[t * 3 + k], axis) - median);
      // Starting from -1 lets the first corner win even at distance 0; on a tie the earlier
      // triangle stays.
      if (d > farthest) {
        farthest = d;
        worst = t;
      }
    }
  return g.SourceOf(worst);
}

// Every corner finite, inside the world and a real vertex.
std::optional<NavRefusal> CheckCorners(const NavGeometry& g, Bounds& b) {
  const long vertexCount = static_cast<long>(g.vertices.size() / 3);
  bool first = true;
  for (size_t t = 0; t < g.TriangleCount(); ++t)
    for (int k = 0; k < 3; ++k) {
      const int v = g.triangles[t * 3 + k];
      // The index is tested before Coord reads through it.
      if (v < 0 || v >= vertexCount)
        return NavRefusal{g.SourceOf(t), "has a triangle whose corner " + std::to_string(v) + " does not exist"};
      for (int axis = 0; axis < 3; ++axis) {
        const double c = Coord(g, v, axis);
        // This has to precede the extent test, since a NaN compares false with the limit and would
        // pass it.
        if (!std::isfinite(c))
          return NavRefusal{g.SourceOf(t), "has a corner that is not a finite number"};
        if (std::fabs(c) > NavLimits::kWorldExtent)
          return NavRefusal{g.SourceOf(t), "reaches " + std::string(AxisName(axis)) + " = " + Metres(c) +
                                               ", outside the walkable world of " +
                                               Metres(NavLimits::kWorldExtent) + " each way from the origin"};
        // The first corner replaces the zeros in Bounds; otherwise the origin would count as part
        // of geometry lying far from it.
        b.min[axis] = first ? c : std::min(b.min[axis], c);
        b.max[axis] = first ? c : std::max(b.max[axis], c);
      }
      first = false;
    }
  return std::nullopt;
}

// The spans rasterising can make: at most one per triangle and column its
// box covers.
std::optional<NavRefusal> CheckSpans(const NavGeometry& g, const Bounds& b, double cs) {
  std::map<std::string, double> perSource;
  double total = 0;
  for (size_t t = 0; t < g.TriangleCount(); ++t) {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int k = 0; k < 3; ++k) {
      const int v = g.triangles[t * 3 + k];
      for (int i = 0; i < 2; ++i) {
        const double c = Coord(g, v, i * 2);
        lo[i] = std::min(lo[i], c);
        hi[i] = std::max(hi[i], c);
      }
    }
    // Counts the cells from lowest to highest, both included, on x and z. With 0.5 m cells and the
    // minimum at 0, x from 0 to 1.2 covers 3 and z from 0.4 to 0.6 covers 2, so 6 columns.
    double columns = 1;
    for (int i = 0; i < 2; ++i)
      columns *= std::floor((hi[i] - b.min[i * 2]) / cs) - std::floor((lo[i] - b.min[i * 2]) / cs) + 1;
    total += columns;
    perSource[g.SourceOf(t)] += columns;
  }
  if (total <= NavLimits::kMaxSpans) return std::nullopt;
  // Blames the source with the largest sum, even if it alone stays under the limit. The map cannot
  // be empty here, as the total is above zero.
  auto worst = std::max_element(perSource.begin(), perSource.end(),
                                [](const auto& a, const auto& c) { return a.second < c.second; });
  return NavRefusal{worst->first, "covers " + std::to_string(static_cast<long long>(worst->second)) +
                                      " cells of the navigation grid; all solids together may cover at most " +
                                      std::to_string(static_cast<long long>(NavLimits::kMaxSpans))};
}
}  // namespace

std::optional<NavRefusal> CheckNavLimits(const NavGeometry& g, float cellSize, float cellHeight) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(cellSize > 0) || !(cellHeight > 0)) return NavRefusal{"the navigation settings", "have a cell size that is not positive"};
  Bounds b;
  if (auto refusal = CheckCorners(g, b)) return refusal;
  const double cs = cellSize, ch = cellHeight;
  // Rounded up, so the estimate is not below the rounded grid: 10.1 m at 0.25 m is 40.4 cells and
  // counts as 41.
  const double width = std::ceil(b.Size(0) / cs), depth = std::ceil(b.Size(2) / cs);
  // The builder rounds the grid to whole cells: a soup thinner than half a
  // cell in either direction would get a grid of no columns at all.
  if (b.Size(0) / cs + 0.5 < 1 || b.Size(2) / cs + 0.5 < 1)
    return NavRefusal{Outlier(g, b.Size(0) < b.Size(2) ? 2 : 0),
                      "leaves the solid geometry " + Metres(b.Size(0)) + " by " + Metres(b.Size(2)) +
                          ", less than one cell of " + Metres(cs) + " across: nothing to walk on"};
  if (b.Size(1) / ch > NavLimits::kMaxLayers)
    return NavRefusal{Outlier(g, 1), "makes the solid geometry " + Metres(b.Size(1)) + " tall; the navigation covers at most " +
                                         Metres(NavLimits::kMaxLayers * ch)};
  if (width * depth > NavLimits::kMaxColumns) {
    // The longer side is the one to explain; x is taken when both are equal.
    const int axis = b.Size(0) >= b.Size(2) ? 0 : 2;
    return NavRefusal{Outlier(g, axis), "stretches the walkable ground to " + Metres(b.Size(0)) + " by " +
                                            Metres(b.Size(2)) + "; the navigation covers at most " +
                                            std::to_string(static_cast<long long>(NavLimits::kMaxColumns)) +
                                            " cells of " + Metres(cs) + " square"};
  }
  // A small grid can still be costly when many triangles overlap the same columns, so the spans
  // are counted even after the column test passes.
  return CheckSpans(g, b, cs);
}
