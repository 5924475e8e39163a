// Every open doorway of the real house, walked through with W held from a
// little to either side of its middle, both ways: she gets through without
// sticking on the frame, and the view behind her keeps its heading.
#include <cmath>
#include <string>

#include "support/RealHouse.h"

namespace {
struct Doorway {
  const char* name;
  Vector3 from;     // where she starts, 1.4 m or so before the doorway
  float facing;     // degrees: the way through
  float through;    // how far along that way (from `from`) counts as through
};
class Doorways : public RealHouse, public ::testing::WithParamInterface<Doorway> {};

TEST_P(Doorways, SheWalksThroughFromEitherSideOfTheMiddle) {
  const Doorway d = GetParam();
  Open(7);
  const float r = d.facing * Math::Deg2Rad;
  const Vector3 ahead(std::sin(r), 0, std::cos(r)), side(ahead.z, 0, -ahead.x);
  for (float off : {-0.35f, 0.0f, 0.35f}) {
    SCOPED_TRACE(std::string(d.name) + " from " + std::to_string(off) + " m aside");
    const Vector3 start = d.from + side * off;
    PlaceAt(start, d.facing);
    const float yaw = camera->yaw();
    InputSystem::Instance().Press("w");
    Frames(150);
    InputSystem::Instance().Release("w");
    Frames(2);
    const float went = glm::dot(mother->transform().position() - start, ahead);
    EXPECT_GT(went, d.through) << "stuck at " << Math::ToString(mother->transform().position());
    EXPECT_LT(std::fabs(std::remainder(camera->yaw() - yaw, 360.0f)), 5.0f) << "the view swung round";
  }
}

INSTANTIATE_TEST_SUITE_P(
    House, Doorways,
    ::testing::Values(Doorway{"front door, in", {-6.0f, 0.02f, -7.4f}, 0, 2.4f},
                      Doorway{"front door, out", {-6.0f, 0.02f, -4.6f}, 180, 2.4f},
                      Doorway{"back door, out", {1.5f, 0.02f, -4.8f}, 180, 2.2f},
                      Doorway{"back door, in", {1.5f, 0.02f, -7.4f}, 0, 2.2f},
                      Doorway{"children's room, out", {-5.55f, 0.02f, 1.4f}, 180, 2.2f},
                      Doorway{"children's room, in", {-5.55f, 0.02f, -1.4f}, 0, 2.2f},
                      Doorway{"parents' room, in", {0.5f, 0.02f, -1.4f}, 0, 2.2f},
                      Doorway{"parents' room, out", {0.5f, 0.02f, 1.4f}, 180, 2.2f},
                      Doorway{"bathroom, in", {7.0f, 0.02f, -1.4f}, 0, 2.2f},
                      Doorway{"bathroom, out", {7.0f, 0.02f, 1.4f}, 180, 2.2f},
                      Doorway{"children's to parents'", {-4.4f, 0.02f, 3.0f}, 90, 2.2f},
                      Doorway{"parents' to children's", {-1.6f, 0.02f, 3.0f}, -90, 2.2f},
                      Doorway{"living room to kitchen", {-3.4f, 0.02f, -3.0f}, 90, 2.2f},
                      Doorway{"kitchen to living room", {-0.6f, 0.02f, -3.0f}, -90, 2.2f},
                      Doorway{"kitchen to laundry", {3.6f, 0.02f, -3.0f}, 90, 2.2f},
                      Doorway{"laundry to kitchen", {6.4f, 0.02f, -3.0f}, -90, 2.2f}));
}  // namespace
