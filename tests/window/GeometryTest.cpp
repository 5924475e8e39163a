// The picture's geometry worked out on the CPU: primitive meshes that face
// outwards at the sizes the colliders use, image fill shapes, which
// renderers are drawn in which order, and the screenshot's row order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/window/DrawList.h"
#include "app/window/FillShape.h"
#include "app/window/PrimitiveGeometry.h"
#include "app/window/Screenshot.h"
#include "app/window/TextureCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace {
// What a primitive must come out as at scale 1: its bounds, and into how many ranges of indices it
// is split so that each can take its own material.
struct MeshCase {
  PrimitiveMesh mesh;
  Vector3 min, max;  // bounds
  size_t parts;
};

// Round shapes are 1 across, and cylinder and capsule stand 2 tall. The plane has no thickness, so
// its lowest and highest y are both 0. Three tests walk this table, so a new row must also pass
// the halving of triangles in the coarse test, unless that test exempts it as it does Box and
// Plane.
const MeshCase kMeshes[] = {
    {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
    {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 2},
    {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1},
    {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 2},
    {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, 1},
};

// Both details are held to the same bounds and part counts, so one can stand in for the other
// without a change of size or materials.
constexpr MeshDetail kDetails[] = {MeshDetail::Fine, MeshDetail::Coarse};

TEST(PrimitiveGeometryTest, EveryTriangleWindsTheSameWayAndFacesOutwards) {
  for (const MeshCase& c : kMeshes)
    for (MeshDetail detail : kDetails) {
      const MeshGeometry g = PrimitiveGeometry::Build(c.mesh, detail);
      SCOPED_TRACE(std::string(NamedEnumTraits<PrimitiveMesh>::Name(c.mesh)) +
                   (detail == MeshDetail::Coarse ? " coarse" : " fine"));
      ASSERT_FALSE(g.indices.empty());
      ASSERT_EQ(g.indices.size() % 3, 0u);
      // Bad triangles are counted, so a failure gives one number per mesh instead of a message per
      // triangle.
      int inward = 0, againstNormals = 0;
      for (size_t i = 0; i < g.indices.size(); i += 3) {
        const MeshVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]],
                         &v = g.vertices[g.indices[i + 2]];
        // The cross product points to the side from which a, b, v run counter-clockwise. A
        // triangle without area gives a zero vector, which the <= 0 tests below count as bad too.
        const Vector3 face = glm::cross(b.position - a.position, v.position - a.position);
        const Vector3 centroid = (a.position + b.position + v.position) / 3.0f;
        againstNormals += glm::dot(face, a.normal + b.normal + v.normal) <= 0 ? 1 : 0;
        // Convex shapes round the origin face away from it; the plane faces up.
        const Vector3 out = c.mesh == PrimitiveMesh::Plane ? Vector3(0, 1, 0) : centroid;
        // The plane's centroids lie in the plane itself, so their dot product with the face would
        // be 0 and every triangle would count as inward; that is why it is measured against up.
        inward += glm::dot(face, out) <= 0 ? 1 : 0;
      }
      EXPECT_EQ(againstNormals, 0);
      EXPECT_EQ(inward, 0);
    }
}

TEST(PrimitiveGeometryTest, SizesMatchTheCollidersAndPartsCoverEveryTriangle) {
  for (const MeshCase& c : kMeshes)
    for (MeshDetail detail : kDetails) {
      const MeshGeometry g = PrimitiveGeometry::Build(c.mesh, detail);
      SCOPED_TRACE(std::string(NamedEnumTraits<PrimitiveMesh>::Name(c.mesh)) +
                   (detail == MeshDetail::Coarse ? " coarse" : " fine"));
      // The bounds start inside out, so the first vertex replaces both.
      Vector3 lo(1e9f), hi(-1e9f);
      for (const MeshVertex& v : g.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4);
      }
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-3);
        EXPECT_NEAR(hi[k], c.max[k], 1e-3);
      }
      ASSERT_EQ(g.parts.size(), c.parts);
      // Each part must begin where the one before ended and the last must end at the index count.
      // A gap would leave triangles undrawn, and an overlap would draw some twice.
      uint32_t next = 0;
      for (const MeshPart& p : g.parts) {
        EXPECT_EQ(p.firstIndex, next);
        EXPECT_GT(p.indexCount, 0u);
        next += p.indexCount;
      }
      EXPECT_EQ(next, g.indices.size());
    }
}

// Small things take the coarse round meshes: far fewer triangles, the same
// parts; boxes and planes have nothing to save.
TEST(PrimitiveGeometryTest, SmallThingsAreDrawnCoarseWithFewerTriangles) {
  for (const MeshCase& c : kMeshes) {
    SCOPED_TRACE(NamedEnumTraits<PrimitiveMesh>::Name(c.mesh));
    const MeshGeometry fine = PrimitiveGeometry::Build(c.mesh, MeshDetail::Fine);
    const MeshGeometry coarse = PrimitiveGeometry::Build(c.mesh, MeshDetail::Coarse);
    EXPECT_EQ(fine.parts.size(), coarse.parts.size());
    if (c.mesh == PrimitiveMesh::Box || c.mesh == PrimitiveMesh::Plane)
      EXPECT_EQ(coarse.indices.size(), fine.indices.size());
    else
      EXPECT_LE(coarse.indices.size() * 2, fine.indices.size());
  }
  // The cases turn on the largest side: 0.59 is still coarse and 0.6 is fine. One long side is
  // enough, as 0.3 x 0.3 x 2.0 shows.
  const struct {
    Vector3 size;
    MeshDetail detail;
  } sizes[] = {{{0.1f, 0.1f, 0.1f}, MeshDetail::Coarse},
               {{0.59f, 0.2f, 0.3f}, MeshDetail::Coarse},
               {{0.2f, 0.6f, 0.2f}, MeshDetail::Fine},
               {{0.3f, 0.3f, 2.0f}, MeshDetail::Fine}};
  for (const auto& s : sizes)
    EXPECT_EQ(PrimitiveGeometry::DetailFor(s.size), s.detail) << s.size.x << " x " << s.size.y << " x " << s.size.z;
}

// Area of a polygon drawn as a fan from its first point.
float FanArea(const std::vector<Vector2>& p) {
  float a = 0;
  // Fewer than three points give no triangle and an area of 0. Writing i + 1 < size avoids size -
  // 1, which would wrap round for an empty polygon.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vector2 u = p[i] - p[0], v = p[i + 1] - p[0];
    // The absolute value makes the winding irrelevant. It also means that a fan folding back over
    // itself adds up to too much area instead of cancelling out.
    a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
  }
  return a;
}

// True when q is on the same side of all three edges of some triangle in the fan. Either winding
// will do, and a point exactly on an edge counts as inside.
bool InFan(const std::vector<Vector2>& p, Vector2 q) {
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vector2 a = p[0], b = p[i], c = p[i + 1];
    auto side = [](Vector2 o, Vector2 s, Vector2 t) { return (s.x - o.x) * (t.y - o.y) - (s.y - o.y) * (t.x - o.x); };
    const float d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// Shapes lie in a unit square with y running down, so filling a quarter from the bottom holds y =
// 0.9 but not 0.5. Radial turns clockwise from the top about the centre: 0.875 leaves out the
// wedge between the top left corner and the middle of the top edge, where (0.4, 0.05) lies.
TEST(FillShapeTest, TheFilledPartHasTheRightSizeAndPlace) {
  struct Case {
    FillMethod method;
    float amount;
    float area;
    Vector2 inside, outside;
  } cases[] = {
      {FillMethod::Horizontal, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},  // from the left
      {FillMethod::Vertical, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},    // from the bottom
      {FillMethod::Radial, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},  // top-right quarter first
      {FillMethod::Radial, 0.5f, 0.5f, {0.75f, 0.75f}, {0.25f, 0.75f}},    // then the bottom right
      {FillMethod::Radial, 0.875f, 0.875f, {0.1f, 0.6f}, {0.4f, 0.05f}},   // all but the last eighth
      {FillMethod::Horizontal, 1.5f, 1.0f, {0.99f, 0.99f}, {2, 2}},        // clamped to full
  };
  for (const Case& c : cases) {
    const std::vector<Vector2> p = FillShape::Polygon(c.method, c.amount);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount));
    EXPECT_NEAR(FanArea(p), c.area, 1e-4);
    EXPECT_TRUE(InFan(p, c.inside));
    EXPECT_FALSE(InFan(p, c.outside));
  }
  // Nothing to fill means no points at all, not a polygon of zero area; amounts below 0 are
  // treated the same way.
  EXPECT_TRUE(FillShape::Polygon(FillMethod::Radial, 0).empty());
  EXPECT_TRUE(FillShape::Polygon(FillMethod::Horizontal, -1).empty());
}

TEST(ScreenshotTest, RowsAreFlippedTopToBottom) {
  // 2 x 3 pixels, one channel: rows 0,1,2 bottom first as GL gives them.
  std::vector<uint8_t> px = {1, 2, 3, 4, 5, 6};
  // The arguments are width, height and channels. With three rows the middle one stays put, and
  // the pixels within a row keep their order.
  Screenshot::FlipRows(px, 2, 3, 1);
  EXPECT_EQ(px, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  std::vector<uint8_t> two = {1, 1, 1, 9, 9, 9};
  Screenshot::FlipRows(two, 1, 2, 3);
  EXPECT_EQ(two, (std::vector<uint8_t>{9, 9, 9, 1, 1, 1}));
}

TEST(TexturePixelsTest, PatternsBecomeRgbaRowsFromTheTop) {
  Texture t;
  t.width = 4;
  t.height = 2;
  t.pattern = TexturePattern::Stripes;
  // Stripes two pixels wide: columns 0 and 1 take color, columns 2 and 3 take color2.
  t.cell = 2;
  t.color = {1, 0, 0, 1};
  // Half alpha is 127.5 of 255 and is expected to round up to 128.
  t.color2 = {0, 0, 1, 0.5f};
  const std::vector<uint8_t> px = TexturePixels::Rgba(t);
  ASSERT_EQ(px.size(), 4u * 2u * 4u);
  const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 128};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t* want = x < 2 ? red : blue;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(px[(y * 4 + x) * 4 + k], want[k]) << x << "," << y;
    }
}

class DrawListTest : public TestWorld {};

TEST_F(DrawListTest, OnlyVisibleRenderersAreDrawnWithTheirParentsPlacement) {
  GameObject* room = Make("Room");
  room->transform().SetLocalPosition({10, 0, 0});
  room->transform().SetLocalScale({2, 2, 2});
  GameObject* lamp = Make("Lamp", room);
  lamp->transform().SetLocalPosition({1, 2, 0});
  lamp->AddComponent<MeshRenderer>();
  GameObject* off = Make("Off", room);
  off->AddComponent<MeshRenderer>()->enabled = false;
  GameObject* cut = Make("CutAway", room);  // the camera took it out of the way of what it follows
  cut->AddComponent<MeshRenderer>()->fade = 0;
  GameObject* hiddenParent = Make("Hidden", room);
  GameObject* child = Make("Child", hiddenParent);
  child->AddComponent<MeshRenderer>();
  Live(room);
  // The child's own renderer stays enabled; only its parent is inactive, and that alone must keep
  // it out of the list.
  hiddenParent->SetActive(false);

  const std::vector<DrawItem> items = DrawList::Collect({0, 0, 0});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(&items[0].renderer->gameObject(), lamp);
  // glm stores matrices by column: column 3 holds the position, and the length of column 0 is the
  // scale along x.
  const Vector3 at(items[0].model[3]);
  EXPECT_NEAR(at.x, 12, 1e-5);  // 10 + 2 * 1
  EXPECT_NEAR(at.y, 4, 1e-5);
  EXPECT_NEAR(glm::length(Vector3(items[0].model[0])), 2, 1e-5);  // the room's scale
}

TEST_F(DrawListTest, SolidOnesComeNearestFirstAndSeeThroughOnesAfterFarthestFirst) {
  auto make = [&](const char* name, float z, float alpha) {
    GameObject* g = Make(name);
    g->transform().SetLocalPosition({0, 0, z});
    g->AddComponent<MeshRenderer>()->SetColor({1, 1, 1, alpha});
    Live(g);
  };
  // Made in neither distance nor drawing order, so the expected order can only come from sorting.
  // Seen from the origin, the see-through ones go 6 then 2, as blending needs what lies behind to
  // be drawn already.
  make("NearGlass", 2, 0.5f);
  make("Wall", 8, 1);
  make("FarGlass", 6, 0.5f);
  make("Table", 1, 1);
  std::vector<std::string> order;
  for (const DrawItem& i : DrawList::Collect({0, 0, 0})) order.push_back(i.renderer->gameObject().name);
  // Solid ones nearest first (the depth test then spares what they hide).
  EXPECT_EQ(order, (std::vector<std::string>{"Table", "Wall", "FarGlass", "NearGlass"}));
}

// A pass is a part and a material slot. Parts beyond the last slot reuse that slot, and slots
// beyond the last part draw that part again: 2 parts with 3 slots end with part 1 in slot 2.
TEST(DrawPassesTest, EachPartTakesItsSlotAndExtraSlotsDrawAgain) {
  struct Case {
    int parts, slots;
    std::vector<DrawPass> passes;
  } cases[] = {
      {1, 1, {{0, 0}}},
      {2, 1, {{0, 0}, {1, 0}}},  // a cylinder with one material: caps too
      {2, 2, {{0, 0}, {1, 1}}},  // shade and glowing caps
      {1, 2, {{0, 0}, {0, 1}}},  // a box with an overlay material
      {2, 3, {{0, 0}, {1, 1}, {1, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawList::Passes(c.parts, c.slots), c.passes) << c.parts << "/" << c.slots;
}
}  // namespace
