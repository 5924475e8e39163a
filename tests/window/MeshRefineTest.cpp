// Merged scenery is cut finer near the lamps, for the light worked out per
// vertex: the cut must keep the surface (area, facing, texture mapping),
// leave no crack between neighbours, and cut nothing far from every lamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "app/window/MeshRefine.h"
#include "app/window/StaticScenery.h"

namespace {
constexpr float kFinest = 0.75f;

BatchVertex At(Vector3 p, Vector2 uv = {0, 0}) {
  BatchVertex v;
  v.position = p;
  v.normal = {0, 1, 0};
  v.uv = uv;
  v.color = Color{1, 1, 1, 1};
  return v;
}

// A floor of w x d metres at y = 0, uv running 0..1 across it, both
// triangles wound the same way.
void Floor(std::vector<BatchVertex>& v, std::vector<uint32_t>& i, float w, float d) {
  const uint32_t base = static_cast<uint32_t>(v.size());
  v.push_back(At({0, 0, 0}, {0, 0}));
  v.push_back(At({w, 0, 0}, {1, 0}));
  v.push_back(At({w, 0, d}, {1, 1}));
  v.push_back(At({0, 0, d}, {0, 1}));
  i.insert(i.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

Vector3 Cross(const std::vector<BatchVertex>& v, const std::vector<uint32_t>& i, size_t t) {
  return glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
}

float Area(const std::vector<BatchVertex>& v, const std::vector<uint32_t>& i) {
  float a = 0;
  for (size_t t = 0; t + 2 < i.size(); t += 3) a += 0.5f * glm::length(Cross(v, i, t));
  return a;
}
}  // namespace

TEST(MeshRefineTest, NothingIsCutWithoutALampOrFarFromOne) {
  struct Case {
    const char* what;
    std::vector<Vector3> lamps;
  };
  const Case cases[] = {{"no lamps", {}}, {"a lamp 200 m away", {{200, 2, 200}}}};
  for (const Case& c : cases) {
    std::vector<BatchVertex> v;
    std::vector<uint32_t> i;
    Floor(v, i, 10, 6);
    MeshRefine::SplitLongEdges(v, i, 0, kFinest, c.lamps);
    EXPECT_EQ(i.size(), 6u) << c.what;
    EXPECT_EQ(v.size(), 4u) << c.what;
  }
}

TEST(MeshRefineTest, UnderALampTheFloorIsCutFineAndKeepsItsAreaFacingAndMapping) {
  std::vector<BatchVertex> v;
  std::vector<uint32_t> i;
  Floor(v, i, 10, 6);
  const std::vector<Vector3> lamps{{3, 1.5f, 2}};
  ASSERT_GT(Cross(v, i, 0).y, 0.0f);
  MeshRefine::SplitLongEdges(v, i, 0, kFinest, lamps);
  ASSERT_GT(i.size(), 60u);
  EXPECT_NEAR(Area(v, i), 60.0f, 1e-3f);
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    EXPECT_GT(Cross(v, i, t).y, 0.0f) << "triangle " << t / 3 << " keeps the floor's winding";
    for (int e = 0; e < 3; ++e) {
      const Vector3 a = v[i[t + e]].position, b = v[i[t + (e + 1) % 3]].position;
      const float length = glm::length(b - a);
      EXPECT_TRUE(length <= kFinest || length <= MeshRefine::kGrade * MeshRefine::DistanceToNearest(a, b, lamps))
          << "an edge of " << length << " m left " << MeshRefine::DistanceToNearest(a, b, lamps) << " m from the lamp";
    }
  }
  // Near the lamp the pieces are the finest; far across the floor larger.
  float nearest = 1e9f, farthest = 0;
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    const Vector3 c = (v[i[t]].position + v[i[t + 1]].position + v[i[t + 2]].position) / 3.0f;
    const float area = 0.5f * glm::length(Cross(v, i, t));
    if (glm::length(c - Vector3(3, 0, 2)) < 1.0f) nearest = std::min(nearest, area);
    if (glm::length(c - Vector3(3, 0, 2)) > 5.0f) farthest = std::max(farthest, area);
  }
  EXPECT_LT(nearest, farthest);
  // The texture stays where it was: the new corners' uv follow their place.
  for (const BatchVertex& p : v) {
    EXPECT_NEAR(p.uv.x, p.position.x / 10, 1e-5f);
    EXPECT_NEAR(p.uv.y, p.position.z / 6, 1e-5f);
  }
}

// A closed box sharing its corners: once cut, every edge still has a
// triangle on each side, so nothing shows through.
TEST(MeshRefineTest, AClosedBoxStaysClosed) {
  std::vector<BatchVertex> v;
  for (int k = 0; k < 8; ++k) v.push_back(At({(k & 1) ? 8.0f : 0.0f, (k & 2) ? 2.5f : 0.0f, (k & 4) ? 5.0f : 0.0f}));
  // Faces as corner quads, each split along one diagonal.
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
  std::vector<uint32_t> i;
  for (const auto& q : quads) i.insert(i.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  MeshRefine::SplitLongEdges(v, i, 0, kFinest, {{2, 1.5f, 1}});
  ASSERT_GT(i.size(), 36u);
  std::map<std::pair<uint32_t, uint32_t>, int> uses;
  for (size_t t = 0; t + 2 < i.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = i[t + e], b = i[t + (e + 1) % 3];
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  for (const auto& [edge, n] : uses) EXPECT_EQ(n, 2) << "edge " << edge.first << "-" << edge.second;
  EXPECT_NEAR(Area(v, i), 2 * (8 * 2.5f + 8 * 5 + 2.5f * 5), 1e-3f);
}

// A floor and a wall that meet along an edge but keep vertices of their own
// (as the merged boxes do) cut that edge at the same points.
TEST(MeshRefineTest, NeighboursWithTheirOwnVerticesCutTheSharedEdgeAlike) {
  std::vector<BatchVertex> v;
  std::vector<uint32_t> i;
  Floor(v, i, 10, 6);
  const size_t wallFirst = i.size();
  const uint32_t w = static_cast<uint32_t>(v.size());
  v.push_back(At({0, 0, 0}));
  v.push_back(At({0, 2.5f, 0}));
  v.push_back(At({10, 2.5f, 0}));
  v.push_back(At({10, 0, 0}));
  i.insert(i.end(), {w, w + 1, w + 2, w, w + 2, w + 3});
  // Each face refined on its own, as two batches would be.
  std::vector<uint32_t> floorOnly(i.begin(), i.begin() + static_cast<long>(wallFirst));
  std::vector<uint32_t> wallOnly(i.begin() + static_cast<long>(wallFirst), i.end());
  const std::vector<Vector3> lamps{{4, 2, 1}};
  MeshRefine::SplitLongEdges(v, floorOnly, 0, kFinest, lamps);
  MeshRefine::SplitLongEdges(v, wallOnly, 0, kFinest, lamps);
  auto onSharedEdge = [&](const std::vector<uint32_t>& idx) {
    std::set<std::tuple<float, float, float>> out;
    for (uint32_t k : idx) {
      const Vector3& p = v[k].position;
      if (p.y == 0.0f && p.z == 0.0f) out.insert({p.x, p.y, p.z});
    }
    return out;
  };
  const auto fromFloor = onSharedEdge(floorOnly), fromWall = onSharedEdge(wallOnly);
  EXPECT_GT(fromFloor.size(), 2u);
  EXPECT_EQ(fromFloor, fromWall);
}
