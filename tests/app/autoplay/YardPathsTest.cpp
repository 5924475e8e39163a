// The unattended player's way across the yard goes round the raised flower
// bed, never over it.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/HouseGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CharacterBody.h"
#include "support/RealHouse.h"

namespace {
class YardPaths : public RealHouse {};

// Whether the segment a..b passes over the rectangle (x0..x1, z0..z1) on the floor.
bool Crosses(const Vector3& a, const Vector3& b, float x0, float x1, float z0, float z1) {
  for (int i = 0; i <= 50; ++i) {
    const Vector3 p = a + (b - a) * (static_cast<float>(i) / 50.0f);
    if (p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1) return true;
  }
  return false;
}

TEST_F(YardPaths, TheWayAcrossTheYardGoesRoundTheFlowerBed) {
  if (!NavMesh::Available()) GTEST_SKIP() << "no navigation library in this build";
  Open(12);
  auto* body = mother->GetComponent<CharacterBody>();
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(WalkableHouseGeometry(), NavAgent{body->radius, body->height, body->stepOffset, body->slopeLimit},
                         error))
      << error;
  // The bed stands at (3.5, -8.2), 3 m by 0.9 m; its middle is in the way from either side.
  for (float x : {2.6f, 3.5f, 4.4f}) {
    const std::vector<Vector3> path = mesh.FindPath({x, 0, -7.0f}, {x, 0, -9.4f});
    ASSERT_GE(path.size(), 2u) << "no way from one side of the bed to the other at x " << x;
    for (size_t i = 1; i < path.size(); ++i)
      EXPECT_FALSE(Crosses(path[i - 1], path[i], 2.0f, 5.0f, -8.65f, -7.75f))
          << "over the bed between " << Math::ToString(path[i - 1]) << " and " << Math::ToString(path[i]);
  }
}
}  // namespace
