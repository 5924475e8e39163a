/*
 * Splits triangles in an indexed mesh until each edge is short enough for its distance from the
 * lamps. SplitLongEdges moves the triangles from `first` onward to a work stack, halves one edge
 * at a time and writes back those that need no cut. Both halves return to the stack and are tested
 * by the same rule. Midpoints are reused by vertex index, so triangles with separate vertices
 * along one edge get separate midpoints at the same place.
 */
#include "app/window/MeshRefine.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <limits>
#include <unordered_map>

#include "app/window/StaticScenery.h"

namespace MeshRefine {
namespace {
BatchVertex Midpoint(const BatchVertex& a, const BatchVertex& b) {
  // Written symmetrically, so the same edge met from either side gives the
  // very same point.
  BatchVertex m;
  m.position = (a.position + b.position) * 0.5f;
  m.normal = (a.normal + b.normal) * 0.5f;
  m.uv = (a.uv + b.uv) * 0.5f;
  m.color = Color{(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f, (a.color.b + b.color.b) * 0.5f,
                  (a.color.a + b.color.a) * 0.5f};
  m.emission = (a.emission + b.emission) * 0.5f;
  return m;
}
}  // namespace

float DistanceToNearest(const Vector3& a, const Vector3& b, const std::vector<Vector3>& lamps) {
  float nearest = std::numeric_limits<float>::infinity();
  const Vector3 ab = b - a;
  const float span = glm::dot(ab, ab);
  for (const Vector3& l : lamps) {
    // Clamping keeps the closest point between a and b; a zero-length edge uses a itself instead
    // of dividing by zero.
    const float t = span > 0.0f ? std::clamp(glm::dot(l - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(a + ab * t - l));
  }
  return nearest;
}

void SplitLongEdges(std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices, size_t first, float finest,
                    const std::vector<Vector3>& lamps) {
  // Written as a negation so that a NaN `finest` also returns here.
  if (!(finest > 0.0f) || lamps.empty() || first >= indices.size()) return;
  // The midpoint made for each edge, found again from its other triangle.
  std::unordered_map<uint64_t, uint32_t> midpoints;
  auto midpointOf = [&](uint32_t a, uint32_t b) {
    // The smaller index goes in the high half, so edges 7-3 and 3-7 give one key.
    const uint64_t key = a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
    auto [it, fresh] = midpoints.try_emplace(key, 0u);
    if (fresh) {
      it->second = static_cast<uint32_t>(vertices.size());
      const BatchVertex m = Midpoint(vertices[a], vertices[b]);
      vertices.push_back(m);
    }
    return it->second;
  };
  // The length of an edge that is to be cut, or 0.
  auto cutLength = [&](uint32_t a, uint32_t b) {
    const Vector3& pa = vertices[a].position;
    const Vector3& pb = vertices[b].position;
    const float length = glm::length(pb - pa);
    if (!(length > finest)) return 0.0f;
    // With kGrade 0.7, an edge 2 long is cut only when a lamp is nearer than about 2.86.
    return length > kGrade * DistanceToNearest(pa, pb, lamps) ? length : 0.0f;
  };

  std::vector<std::array<uint32_t, 3>> pending;
  for (size_t i = first; i + 2 < indices.size(); i += 3) pending.push_back({indices[i], indices[i + 1], indices[i + 2]});
  // Safe only after the copy above: finished triangles are appended from here on.
  indices.resize(first);
  while (!pending.empty()) {
    const std::array<uint32_t, 3> t = pending.back();
    pending.pop_back();
    // The longest edge to cut goes first, which keeps the pieces well shaped.
    int cut = -1;
    float most = 0.0f;
    for (int e = 0; e < 3; ++e) {
      const float l = cutLength(t[e], t[(e + 1) % 3]);
      if (l > most) {
        most = l;
        cut = e;
      }
    }
    if (cut < 0) {
      indices.insert(indices.end(), t.begin(), t.end());
      continue;
    }
    const uint32_t a = t[cut], b = t[(cut + 1) % 3], c = t[(cut + 2) % 3];
    const uint32_t m = midpointOf(a, b);
    // In each half m replaces one end of the cut edge in its place, which keeps the winding.
    pending.push_back({a, m, c});
    pending.push_back({m, b, c});
  }
}

}  // namespace MeshRefine
