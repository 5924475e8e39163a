#include "app/window/PrimitiveGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// Around the round meshes, and pole to pole of the sphere (half of it per
// capsule cap). Segments are a multiple of 4 and rings even, so the meshes
// reach their full width on both axes and the capsule's halves meet.
struct Resolution {
  int segments, rings;
};
constexpr Resolution kFine{24, 12};
constexpr Resolution kCoarse{12, 6};
constexpr size_t kPrimitiveMeshes = EnumNames<PrimitiveMesh>::names.size();

// Collects one part's triangles, turning each to face outwards.
class Builder {
 public:
  Builder(MeshGeometry& g, Resolution r) : g_(g), segments(r.segments), rings(r.rings) {}
  uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    g_.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<uint32_t>(g_.vertices.size() - 1);
  }
  // The side that the vertices' normals point to is the outside.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex &va = g_.vertices[a], &vb = g_.vertices[b], &vc = g_.vertices[c];
    const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-14f) return;  // a sliver at a pole
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    g_.indices.insert(g_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  void BeginPart() { start_ = static_cast<uint32_t>(g_.indices.size()); }
  void EndPart() { g_.parts.push_back({start_, static_cast<uint32_t>(g_.indices.size()) - start_}); }

 private:
  MeshGeometry& g_;
  uint32_t start_ = 0;

 public:
  const int segments, rings;
};

void Box(Builder& b) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  b.BeginPart();
  for (const Vector3& n : normals) {
    // Two axes across the face.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 v = glm::cross(n, u);
    const Vector3 c = n * 0.5f;
    const uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
    const uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
    const uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
    const uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
    b.Quad(i0, i1, i2, i3);
  }
  b.EndPart();
}

void Plane(Builder& b) {
  b.BeginPart();
  const Vector3 n(0, 1, 0);
  const uint32_t i0 = b.Vertex({-5, 0, -5}, n, {0, 1});
  const uint32_t i1 = b.Vertex({5, 0, -5}, n, {1, 1});
  const uint32_t i2 = b.Vertex({5, 0, 5}, n, {1, 0});
  const uint32_t i3 = b.Vertex({-5, 0, 5}, n, {0, 0});
  b.Quad(i0, i1, i2, i3);
  b.EndPart();
}

Vector3 Around(const Builder& b, int segment, float radius, float y) {
  const float a = 2 * kPi * static_cast<float>(segment) / static_cast<float>(b.segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Rings of a sphere of `radius` from latitude `fromRing` to `toRing` (0 = top
// pole, rings = bottom pole), its centre moved by `offsetY`.
void SphereBand(Builder& b, float radius, int fromRing, int toRing, float offsetY, float vFrom, float vTo) {
  std::vector<uint32_t> previous;
  for (int r = fromRing; r <= toRing; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(b.rings);
    std::vector<uint32_t> ring;
    for (int s = 0; s <= b.segments; ++s) {
      const Vector3 dir = Around(b, s, std::sin(polar), std::cos(polar));
      const float v = vFrom + (vTo - vFrom) * static_cast<float>(r - fromRing) / static_cast<float>(toRing - fromRing);
      ring.push_back(b.Vertex(dir * radius + Vector3(0, offsetY, 0), dir,
                              {static_cast<float>(s) / static_cast<float>(b.segments), v}));
    }
    if (!previous.empty())
      for (int s = 0; s < b.segments; ++s) b.Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
    previous = std::move(ring);
  }
}

void Sphere(Builder& b) {
  b.BeginPart();
  SphereBand(b, 0.5f, 0, b.rings, 0, 0, 1);
  b.EndPart();
}

// The open side of a tube of diameter 1 from -halfHeight to +halfHeight,
// with the texture's v running from vTop to vBottom.
void Tube(Builder& b, float halfHeight, float vTop, float vBottom) {
  std::vector<uint32_t> top, bottom;
  for (int s = 0; s <= b.segments; ++s) {
    const Vector3 n = Around(b, s, 1, 0);
    const float u = static_cast<float>(s) / static_cast<float>(b.segments);
    top.push_back(b.Vertex(n * 0.5f + Vector3(0, halfHeight, 0), n, {u, vTop}));
    bottom.push_back(b.Vertex(n * 0.5f + Vector3(0, -halfHeight, 0), n, {u, vBottom}));
  }
  for (int s = 0; s < b.segments; ++s) b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
}

void Capsule(Builder& b) {
  b.BeginPart();
  SphereBand(b, 0.5f, 0, b.rings / 2, 0.5f, 0, 0.25f);
  Tube(b, 0.5f, 0.25f, 0.75f);  // the straight middle, 1 high
  SphereBand(b, 0.5f, b.rings / 2, b.rings, -0.5f, 0.75f, 1);
  b.EndPart();
}

// A flat disc facing `normalY` (+1 up, -1 down) at height y.
void Disc(Builder& b, float y, float normalY) {
  const Vector3 n(0, normalY, 0);
  const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int s = 0; s <= b.segments; ++s) {
    const Vector3 p = Around(b, s, 0.5f, y);
    rim.push_back(b.Vertex(p, n, {0.5f + p.x, 0.5f + p.z}));
  }
  for (int s = 0; s < b.segments; ++s) b.Triangle(centre, rim[s], rim[s + 1]);
}

void Cylinder(Builder& b) {
  b.BeginPart();
  Tube(b, 1, 0, 1);
  b.EndPart();
  b.BeginPart();
  Disc(b, 1, 1);
  Disc(b, -1, -1);
  b.EndPart();
}

void Cone(Builder& b) {
  b.BeginPart();
  // The side: the normal leans up by the slope (radius 0.5 over height 1).
  const float slope = 0.5f;
  for (int s = 0; s < b.segments; ++s) {
    const Vector3 n0 = Around(b, s, 1, slope), n1 = Around(b, s + 1, 1, slope);
    const float u0 = static_cast<float>(s) / static_cast<float>(b.segments),
                u1 = static_cast<float>(s + 1) / static_cast<float>(b.segments);
    const uint32_t apex = b.Vertex({0, 0.5f, 0}, n0 + n1, {(u0 + u1) / 2, 0});
    const uint32_t a = b.Vertex(Around(b, s, 0.5f, -0.5f), n0, {u0, 1});
    const uint32_t c = b.Vertex(Around(b, s + 1, 0.5f, -0.5f), n1, {u1, 1});
    b.Triangle(apex, a, c);
  }
  b.EndPart();
  b.BeginPart();
  Disc(b, -0.5f, -1);
  b.EndPart();
}
}  // namespace

namespace PrimitiveGeometry {

MeshDetail DetailFor(const Vector3& worldSize) {
  return std::max({worldSize.x, worldSize.y, worldSize.z}) < kCoarseBelow ? MeshDetail::Coarse : MeshDetail::Fine;
}

MeshGeometry Build(PrimitiveMesh mesh, MeshDetail detail) {
  MeshGeometry g;
  Builder b(g, detail == MeshDetail::Coarse ? kCoarse : kFine);
  switch (mesh) {
    case PrimitiveMesh::Box: Box(b); break;
    case PrimitiveMesh::Cylinder: Cylinder(b); break;
    case PrimitiveMesh::Sphere: Sphere(b); break;
    case PrimitiveMesh::Capsule: Capsule(b); break;
    case PrimitiveMesh::Plane: Plane(b); break;
    case PrimitiveMesh::Cone: Cone(b); break;
  }
  return g;
}

const MeshGeometry& Get(PrimitiveMesh mesh, MeshDetail detail) {
  static const std::array<std::array<MeshGeometry, 2>, kPrimitiveMeshes> all = [] {
    std::array<std::array<MeshGeometry, 2>, kPrimitiveMeshes> g;
    for (size_t i = 0; i < g.size(); ++i)
      for (MeshDetail d : {MeshDetail::Fine, MeshDetail::Coarse})
        g[i][static_cast<size_t>(d)] = Build(static_cast<PrimitiveMesh>(i), d);
    return g;
  }();
  const size_t i = static_cast<size_t>(mesh) < all.size() ? static_cast<size_t>(mesh) : 0;
  return all[i][static_cast<size_t>(detail)];
}

}  // namespace PrimitiveGeometry
