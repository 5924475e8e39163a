// What stands in the lines of sight fades, wherever in the house it stands:
// a field of boxes and a long wall across it, seen along many sight lines,
// fade exactly where a line passes through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/character/OccluderFade.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {
struct Placed {
  MeshRenderer* renderer;
  Vector3 lo, hi;
};

// The segment a..b passes through the box, worked out plainly in small steps
// (a line is in the way when any point of it is inside).
bool Crosses(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
  if (glm::any(glm::lessThan(glm::max(a, b), lo)) || glm::any(glm::greaterThan(glm::min(a, b), hi))) return false;
  constexpr int kSteps = 4000;
  for (int i = 0; i <= kSteps; ++i) {
    const Vector3 p = a + (b - a) * (static_cast<float>(i) / kSteps);
    if (glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi))) return true;
  }
  return false;
}

class OccluderFadeTest : public TestWorld {
 protected:
  Placed Add(const std::string& name, Vector3 at, Vector3 scale) {
    GameObject* g = Make(name);
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveMesh::Box;
    Live(g);
    const Vector3 half = r->localHalfExtents() * scale;
    return {r, at - half, at + half};
  }
};

TEST_F(OccluderFadeTest, EverythingALineOfSightPassesThroughFadesAndNothingElse) {
  std::vector<Placed> placed;
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 30; ++z)
      placed.push_back(Add("Box", {x * 2.0f, 0.5f, z * 2.0f}, {0.8f, 1, 0.8f}));
  placed.push_back(Add("Wall", {29, 1, 31}, {60, 2, 0.2f}));  // across the whole field
  OccluderFade fade;
  fade.Gather(nullptr);

  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-6, 66), height(0.2f, 2.0f), low(0.1f, 0.9f), reach(-9, 9);
  int faded = 0;
  for (int line = 0; line < 150; ++line) {
    const Vector3 eye(across(random), height(random), across(random));
    const Vector3 her = eye + Vector3(reach(random), low(random) - eye.y, reach(random));
    fade.Clear();
    fade.Update(eye, {her}, 0.25f, 4, 1.0f / 60);
    for (const Placed& p : placed) {
      const bool expected = Crosses(eye, her, p.lo, p.hi);
      // A line that only grazes a corner may go either way; a clear one may not.
      const bool grazing = Crosses(eye, her, p.lo - 0.01f, p.hi + 0.01f) != Crosses(eye, her, p.lo + 0.01f, p.hi - 0.01f);
      if (grazing) continue;
      EXPECT_EQ(p.renderer->fade < 1, expected)
          << "line " << line << " from (" << eye.x << ", " << eye.y << ", " << eye.z << ") to (" << her.x << ", " << her.y
          << ", " << her.z << "), box at (" << p.lo.x << ", " << p.lo.z << ")";
      faded += expected;
    }
  }
  EXPECT_GT(faded, 100) << "the lines pass through something often enough to tell";
}
}  // namespace
