// Fewer, cheaper draws worked out on the CPU: which renderers are merged into
// the scenery batches and when a batch is rebuilt, what the view volume
// leaves out, which lights reach a surface, and how the render scale follows
// the frame time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "app/window/DrawList.h"
#include "app/window/PrimitiveGeometry.h"
#include "app/window/RenderScale.h"
#include "app/window/SceneLights.h"
#include "app/window/StaticScenery.h"
#include "app/window/ViewCulling.h"
#include "house/FloorSurface.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {
class StaticSceneryTest : public TestWorld {
 protected:
  GameObject* Prop(const char* name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* g = Make(name, parent);
    g->transform().SetLocalPosition(at);
    g->AddComponent<MeshRenderer>()->SetColor({0.5f, 0.25f, 1, 1});
    return g;
  }
  // One frame: what is left to draw one by one, by name.
  std::vector<std::string> Frame() {
    std::vector<std::string> names;
    for (const DrawItem& i : scenery.Update(DrawList::Collect({0, 0, 0}))) names.push_back(i.renderer->gameObject().name);
    return names;
  }
  size_t Triangles() const {
    size_t n = 0;
    for (const auto& [key, b] : scenery.batches()) n += b.indices.size() / 3;
    return n;
  }
  StaticScenery scenery;
};

TEST_F(StaticSceneryTest, StillSceneryIsMergedAndWhatCanMoveIsDrawnAsItIs) {
  GameObject* house = Make("House");
  Prop("Wall", {1, 0, 0}, house);
  Prop("Shelf", {2, 0, 0}, house)->AddComponent<BoxCollider>();  // a static collider moves nothing
  Prop("Radio", {3, 0, 0}, house)->AddComponent<AudioSource>();
  Prop("Ball", {0, 0, 1}, house)->AddComponent<Rigidbody>();
  GameObject* door = Make("Door", house);
  door->AddComponent<Animator>();
  Prop("DoorLeaf", {0, 0, 2}, door);  // moved by its parent's animator
  GameObject* glass = Prop("Glass", {0, 0, 3}, house);
  glass->GetComponent<MeshRenderer>()->SetColor({1, 1, 1, 0.4f});  // blended in its own order
  Live(house);

  EXPECT_EQ(Frame(), (std::vector<std::string>{"Ball", "DoorLeaf", "Glass"}));
  const size_t cube = PrimitiveGeometry::Build(PrimitiveMesh::Box).indices.size() / 3;
  EXPECT_EQ(Triangles(), 3 * cube);
  // The merged vertices are in the world, with the surface's colour.
  int members = 0;
  for (const auto& [key, b] : scenery.batches()) {
    members += b.members;
    for (const BatchVertex& v : b.vertices) {
      EXPECT_GE(v.position.x, 0.5f);
      EXPECT_LE(v.position.x, 3.5f);
      EXPECT_EQ(v.color, (Color{0.5f, 0.25f, 1, 1}));
    }
  }
  EXPECT_EQ(members, 3);
}

TEST_F(StaticSceneryTest, AFloorThatOnlyHoldsItsStepSoundsIsMerged) {
  // FloorSurface has no step and nothing to call: it cannot move the floor.
  // A body on the next object has no step either, but the physics moves it.
  GameObject* house = Make("House");
  Prop("Floor", {1, 0, 0}, house)->AddComponent<FloorSurface>();
  Prop("Crate", {2, 0, 0}, house)->AddComponent<Rigidbody>();
  Live(house);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Crate"}));
  int members = 0;
  for (const auto& [key, b] : scenery.batches()) members += b.members;
  EXPECT_EQ(members, 1);
}

TEST_F(StaticSceneryTest, ChangesRebuildTheBatchAndWhatMovesLeavesItForGood) {
  GameObject* house = Make("House");
  GameObject* wall = Prop("Wall", {1, 0, 0}, house);
  GameObject* chair = Prop("Chair", {2, 0, 0}, house);
  Live(house);
  const size_t cube = PrimitiveGeometry::Build(PrimitiveMesh::Box).indices.size() / 3;
  EXPECT_TRUE(Frame().empty());
  const int built = scenery.rebuilds();
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(scenery.rebuilds(), built) << "an unchanged frame rebuilds nothing";

  // Hidden: out of the batch; shown again: back in.
  wall->SetActive(false);
  Frame();
  EXPECT_EQ(Triangles(), cube);
  wall->SetActive(true);
  Frame();
  EXPECT_EQ(Triangles(), 2 * cube);

  // A tint reaches the merged vertices.
  wall->GetComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
  Frame();
  int red = 0;
  for (const auto& [key, b] : scenery.batches())
    for (const BatchVertex& v : b.vertices) red += v.color == Color{1, 0, 0, 1} ? 1 : 0;
  EXPECT_GT(red, 0);

  // Moved by code after all: drawn as it is from then on, even standing still.
  chair->transform().SetLocalPosition({2, 0, 0.5f});
  EXPECT_EQ(Frame(), std::vector<std::string>{"Chair"});
  EXPECT_EQ(Frame(), std::vector<std::string>{"Chair"});
  EXPECT_EQ(Triangles(), cube);
}

TEST_F(StaticSceneryTest, AMirroredPropKeepsItsOutsideFacingOut) {
  GameObject* g = Prop("Mirrored", {0, 0, 0});
  g->transform().SetLocalScale({-1, 1, 1});
  Live(g);
  Frame();
  int inward = 0;
  for (const auto& [key, b] : scenery.batches())
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      const Vector3 a = b.vertices[b.indices[i]].position, p = b.vertices[b.indices[i + 1]].position,
                    c = b.vertices[b.indices[i + 2]].position;
      // Clockwise from outside in our left-handed world, as the primitives.
      inward += glm::dot(glm::cross(p - a, c - a), (a + p + c) / 3.0f) <= 0 ? 1 : 0;
    }
  EXPECT_EQ(inward, 0);
}

TEST(FacingUpTest, TrianglesFacingUpGoLastHighestFirstAndTheRestKeepTheirOrder) {
  // Clockwise seen from outside: (b - a) x (c - a) points out of the surface.
  std::vector<BatchVertex> v;
  auto corner = [&](float x, float y, float z) {
    BatchVertex b;
    b.position = {x, y, z};
    v.push_back(b);
    return static_cast<uint32_t>(v.size() - 1);
  };
  struct Tri {
    const char* name;
    std::array<uint32_t, 3> corners;
  };
  const std::vector<Tri> tris = {
      {"floor", {corner(0, 0, 0), corner(0, 0, 1), corner(1, 0, 0)}},               // faces up, lowest
      {"wall", {corner(0, 0, 0), corner(0, 1, 0), corner(1, 0, 0)}},                // faces -z
      {"table top", {corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 0)}},           // faces up, higher
      {"underside", {corner(0, 1, 0), corner(1, 1, 0), corner(0, 1, 1)}},           // faces down
      {"steep roof", {corner(0, 2, 0), corner(0, 2, 1), corner(0.5f, 1, 0)}},        // tilted 63 degrees
      {"gentle slope", {corner(0, 0.6f, 0), corner(0, 0.6f, 1), corner(1, 0.1f, 0)}},  // tilted 27 degrees
      {"sliver", {corner(2, 3, 0), corner(2, 3, 0), corner(2, 3, 0)}},              // no face at all
  };
  std::vector<uint32_t> indices;
  for (const Tri& t : tris) indices.insert(indices.end(), t.corners.begin(), t.corners.end());
  const size_t occluders = StaticScenery::PutFacingUpLast(v, indices);

  auto nameAt = [&](size_t i) {
    for (const Tri& t : tris)
      if (std::equal(t.corners.begin(), t.corners.end(), indices.begin() + static_cast<long>(i))) return t.name;
    return "?";
  };
  std::vector<std::string> order;
  for (size_t i = 0; i < indices.size(); i += 3) order.push_back(nameAt(i));
  EXPECT_EQ(order, (std::vector<std::string>{"wall", "underside", "steep roof", "sliver", "table top", "gentle slope",
                                             "floor"}));
  EXPECT_EQ(occluders, 4u * 3u);
}

TEST_F(StaticSceneryTest, OnlyTheTopsOfMergedBoxesLeaveTheDepthPass) {
  // Both in one patch, the low one first in the scene.
  GameObject* low = Prop("Low", {0, 0, 0});
  GameObject* high = Prop("High", {0, 3, 0});
  Live(low);
  Live(high);
  EXPECT_TRUE(Frame().empty());
  size_t up = 0;
  for (const auto& [key, b] : scenery.batches()) {
    ASSERT_LE(b.occluders, b.indices.size());
    float lastTop = 1e9f;
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      const Vector3 a = b.vertices[b.indices[i]].position, p = b.vertices[b.indices[i + 1]].position,
                    c = b.vertices[b.indices[i + 2]].position;
      const Vector3 out = glm::normalize(glm::cross(p - a, c - a));
      if (i < b.occluders) {
        EXPECT_LT(out.y, StaticScenery::kFacingUp) << "triangle " << i / 3 << " faces up among the occluders";
      } else {
        ++up;
        EXPECT_NEAR(out.y, 1.0f, 1e-5f);
        EXPECT_LE(a.y, lastTop) << "a lower top came before a higher one";
        lastTop = a.y;
      }
    }
  }
  // A box has one face up, of two triangles (no lamps: nothing cut finer).
  EXPECT_EQ(up, 4u);
}

TEST(ViewVolumeTest, BoxesOutsideTheViewAreLeftOutAndOnesAcrossItsEdgeKept) {
  // The camera's own projection: from the origin along +Z.
  const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  const ViewVolume view(vp);
  struct Case {
    Vector3 min, max;
    bool seen;
  } cases[] = {
      {{-1, -1, 9}, {1, 1, 11}, true},       // ahead
      {{-1, -1, -11}, {1, 1, -9}, false},    // behind
      {{40, -1, 9}, {42, 1, 11}, false},     // far to the right
      {{-1, -1, 200}, {1, 1, 300}, false},   // past the far plane
      {{5, -1, 4}, {30, 1, 6}, true},        // across the right edge
      {{-1, -1, -5}, {1, 1, 1}, true},       // round the eye
      {{-1, -1, -5}, {1, 1, 0.2f}, false},   // round the eye, but short of the near plane
  };
  for (const Case& c : cases) {
    Bounds b;
    b.Add(c.min);
    b.Add(c.max);
    EXPECT_EQ(view.MaySee(b), c.seen) << c.min.x << "," << c.min.z;
  }
  EXPECT_FALSE(view.MaySee(Bounds{}));
}

TEST(LightReachTest, ASurfaceGetsTheSunAndOnlyTheLampsWhoseRangeTouchesIt) {
  SceneLightSet set;
  ShadedLight sun;
  set.lights.push_back(sun);
  auto lamp = [&](float x, float range) {
    ShadedLight l;
    l.kind = ShadedLight::Kind::Point;
    l.position = {x, 2, 0};
    l.range = range;
    set.lights.push_back(l);
  };
  lamp(0, 3);     // over the box
  lamp(5, 3.5f);  // its nearest corner (1, 1, 0) is 4.12 away: out of range
  lamp(4, 3.5f);  // that corner is 3.16 away: in range
  lamp(20, 5);    // another room
  Bounds box;
  box.Add({-1, 0, -1});
  box.Add({1, 1, 1});
  std::vector<const ShadedLight*> got = SceneLights::Reaching(set, box);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], &set.lights[0]);
  EXPECT_EQ(got[1], &set.lights[1]);
  EXPECT_EQ(got[2], &set.lights[3]);
  // The bound keeps the first ones (directional, then brightest).
  EXPECT_EQ(SceneLights::Reaching(set, box, 2).size(), 2u);
}

TEST(RenderScaleTest, SlowFramesStepDownFastOnesStepBackUpAndAFixedScaleStays) {
  RenderScale scale;
  EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
  auto frames = [&](double ms, int n) {
    for (int i = 0; i < n; ++i) scale.AddFrame(ms / 1000.0);
  };
  // A little too slow: down to the sharpest step that should fit, the next one.
  frames(20, RenderScale::kWindow - 1);
  EXPECT_FLOAT_EQ(scale.scale(), 1.0f) << "judged only once a window is full";
  frames(20, 1);
  EXPECT_FLOAT_EQ(scale.scale(), RenderScale::kSteps[1]);
  frames(40, 10 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(scale.scale(), 0.5f) << "never below the last step";
  // One long stall in a window of quick frames moves nothing.
  frames(16, RenderScale::kWindow - 1);
  frames(500, 1);
  EXPECT_FLOAT_EQ(scale.scale(), 0.5f);
  // Quick frames: up one step a window, while the larger picture would fit.
  frames(6, RenderScale::kWindow);
  EXPECT_FLOAT_EQ(scale.scale(), 0.6f);
  // 14 ms at 0.6 would be about 19 ms at 0.7: it stays.
  frames(14, 3 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(scale.scale(), 0.6f);

  RenderScale fixed(0.7f);
  for (int i = 0; i < 5 * RenderScale::kWindow; ++i) fixed.AddFrame(0.1);
  EXPECT_FLOAT_EQ(fixed.scale(), 0.7f);
  EXPECT_FALSE(fixed.automatic());
  EXPECT_FLOAT_EQ(RenderScale(0.1f).scale(), 0.25f);
}
}  // namespace
