// The camera behind the mother in the real house keeps her in sight: walking
// through a doorway or about the children's room, no opaque surface stands
// between the camera and her (what would hide her is cut away).
#include <string>

#include "platform/render/MeshRenderer.h"
#include "support/RealHouse.h"

namespace {
class HouseSight : public RealHouse {
 protected:
  // The first opaque surface between the camera and a point of her, from
  // her knees to her head; empty when she is in plain sight.
  std::string Hiding() const {
    const Vector3 eye = World::Find("/MainCamera")->transform().position();
    const Vector3 feet = mother->transform().position();
    for (float h : {0.3f, 1.0f, 1.6f}) {
      const Vector3 her = feet + Vector3(0, h, 0);
      if (MeshRenderer* r = OpaqueBetween(eye, her)) return r->gameObject().path() + " hides her at " + Math::ToString(her);
    }
    return "";
  }
  // Walks her with a key held for `seconds`, looking every frame.
  void WalkWatching(const char* key, float seconds, const std::string& where) {
    InputSystem::Instance().Press(key);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      const std::string hidden = Hiding();
      if (!hidden.empty()) {
        ADD_FAILURE() << where << ", frame " << i << ": " << hidden;
        break;
      }
    }
    InputSystem::Instance().Release(key);
  }
};

TEST_F(HouseSight, FromTheKitchenIntoTheLivingRoomSheStaysInSight) {
  Open(7);
  PlaceAt({-0.6f, 0.02f, -3.0f}, -90);  // in the kitchen, facing the glass door to the living room
  WalkWatching("w", 3.0f, "kitchen to living room");
  EXPECT_LT(mother->transform().position().x, -3.0f) << "she did not get through";
  // And back, the camera turned round behind her.
  PlaceAt(mother->transform().position(), 90);
  WalkWatching("w", 3.2f, "living room to kitchen");
  EXPECT_GT(mother->transform().position().x, -1.5f);
}

struct RoomWalk {
  Vector3 from;
  float facing;
  const char* key;
};
class ChildrensRoom : public HouseSight, public ::testing::WithParamInterface<RoomWalk> {};

TEST_P(ChildrensRoom, SheStaysInSightWhereverTheCameraLooksFrom) {
  const RoomWalk w = GetParam();
  Open(0);
  PlaceAt(w.from, w.facing);
  WalkWatching(w.key, 2.5f, "children's room from " + Math::ToString(w.from) + " facing " + std::to_string(w.facing));
}

INSTANTIATE_TEST_SUITE_P(Walks, ChildrensRoom,
                         ::testing::Values(RoomWalk{{-6.0f, 0.02f, 1.0f}, 0, "w"}, RoomWalk{{-6.0f, 0.02f, 4.0f}, 180, "w"},
                                           RoomWalk{{-8.8f, 0.02f, 2.5f}, 90, "w"}, RoomWalk{{-4.0f, 0.02f, 2.5f}, -90, "w"},
                                           RoomWalk{{-6.5f, 0.02f, 1.0f}, 0, "d"}, RoomWalk{{-6.5f, 0.02f, 3.5f}, 0, "a"}));
}  // namespace
