// The first-person mode in the real house: her animator hears the walker's
// "Estado" whatever set she carries, and E takes the teacup on the kitchen's
// side counter when the crosshair is near it, not only dead on it.
#include "control/CameraRotator.h"
#include "control/ControladorDePersonagem.h"
#include "control/FirstPersonMode.h"
#include "house/Interactions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Asset.h"
#include "platform/render/MeshRenderer.h"
#include "support/RealHouse.h"

namespace {
class HouseFirstPerson : public RealHouse {
 protected:
  void Eyes() {
    mode = World::FindObjectOfType<FirstPersonMode>();
    ASSERT_TRUE(mode);
    mode->Toggle();
    Frames(2);
    ASSERT_TRUE(mode->active());
  }
  bool Warned(const std::string& line) const {
    for (const LogLine& l : log->lines)
      if (l.text == line) return true;
    return false;
  }
  FirstPersonMode* mode = nullptr;
};

class FirstPersonSets : public HouseFirstPerson, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstPersonSets, HerAnimatorWalksAndStandsWithTheKeys) {
  Open(0);
  auto* anim = mother->GetComponent<Animator>();
  auto* set = Assets::Find<AnimatorController>(GetParam());
  ASSERT_TRUE(set);
  anim->SetController(set);
  Eyes();
  const std::string standing = set->states.front();
  InputSystem::Instance().Press("w");
  Frames(30);
  EXPECT_EQ(anim->GetInteger("Estado"), ControladorDePersonagem::Andando);
  EXPECT_NE(anim->currentState(), standing) << GetParam() << " does not walk in first person";
  InputSystem::Instance().Release("w");
  Frames(30);
  EXPECT_EQ(anim->currentState(), standing);
  EXPECT_FALSE(Warned("Parameter 'Estado' does not exist."));
}

INSTANTIATE_TEST_SUITE_P(Sets, FirstPersonSets,
                         ::testing::Values("Mother", "MotherCarry", "MotherCook", "MotherMop", "MotherPaint",
                                           "MotherHoldChild", "MotherPour"));

// Standing at the side counter and looking a hand's width beside the cup
// (or at the counter's top just in front of it): it is highlighted and E
// takes it.
struct NearMiss {
  float sideways;  // metres beside the cup, where the view points
  float below;     // metres under the cup's middle
};
class TeacupNearMiss : public HouseFirstPerson, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(TeacupNearMiss, ECarriesTheCupTheCrosshairIsNear) {
  Open(0);
  GameObject* cup = World::Find("/Fixtures/Things/Teacup");
  ASSERT_TRUE(cup);
  Frames(120);  // it settles on the counter
  const Vector3 c = cup->transform().position();
  ASSERT_GT(c.y, 0.85f) << "the cup fell off the counter: " << Math::ToString(c);
  PlaceAt({c.x + 0.9f, 0.02f, c.z}, -90);  // in front of the counter, facing it (west)
  Eyes();
  GameObject* eyes = World::Find("/Mother/EyeRig");
  auto* look = eyes->GetComponent<CameraRotator>();
  auto* hands = eyes->GetComponent<Interactions>();
  const NearMiss m = GetParam();
  const Vector3 aim = c + Vector3(0, -m.below, m.sideways);
  // The look turns by the pointer, two degrees a unit; her body turns with
  // it and takes the eyes along, so the aim is taken again from there.
  for (int pass = 0; pass < 6; ++pass) {
    const Vector3 d = aim - eyes->transform().position();
    const float yaw = std::atan2(d.x, d.z) * Math::Rad2Deg;
    const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * Math::Rad2Deg;
    InputSystem::Instance().SetAxis("Mouse X", (yaw - look->currentYaw()) / look->speedH);
    InputSystem::Instance().SetAxis("Mouse Y", (look->currentPitch() - pitch) / look->speedV);
    Frames(1);
    InputSystem::Instance().SetAxis("Mouse X", 0);
    InputSystem::Instance().SetAxis("Mouse Y", 0);
    Frames(2);
  }
  const Vector3 view = eyes->transform().forward(), toAim = glm::normalize(aim - eyes->transform().position());
  ASSERT_LT(Math::Angle(view, toAim), 1.0f) << "the view is not where the case points it";
  EXPECT_EQ(hands->highlighted(), cup) << "nothing shows what E would take";
  InputSystem::Instance().Press("e");
  Frames(1);
  InputSystem::Instance().Release("e");
  Frames(1);
  EXPECT_EQ(hands->carried(), cup);
}

INSTANTIATE_TEST_SUITE_P(Aims, TeacupNearMiss,
                         ::testing::Values(NearMiss{0, 0}, NearMiss{0.12f, 0}, NearMiss{-0.12f, 0.03f},
                                           NearMiss{0, 0.08f}));
}  // namespace

namespace {
// Through her eyes every room has its ceiling over her head; from the camera
// behind her the rooms stay open to the view from above.
class RoomCeiling : public HouseFirstPerson, public ::testing::WithParamInterface<Vector3> {};

TEST_P(RoomCeiling, OverHerEyesOnlyInFirstPerson) {
  Open(0);
  PlaceAt(GetParam(), 0);
  const Vector3 head = mother->transform().position() + Vector3(0, 1.7f, 0);
  const Vector3 sky = head + Vector3(0, 5, 0);
  EXPECT_EQ(OpaqueBetween(head + Vector3(0, 0.8f, 0), sky), nullptr) << "a ceiling over the house seen from behind her";
  Eyes();
  MeshRenderer* over = OpaqueBetween(head, sky);
  ASSERT_NE(over, nullptr) << "the sky over her eyes at " << Math::ToString(GetParam());
  EXPECT_LT(over->transform().position().y, 3.0f);
  mode->Toggle();
  Frames(1);
  EXPECT_EQ(OpaqueBetween(head + Vector3(0, 0.8f, 0), sky), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomCeiling,
                         ::testing::Values(Vector3(-6.5f, 0.02f, -4.5f), Vector3(1.5f, 0.02f, -2.0f),
                                           Vector3(8.0f, 0.02f, -4.0f), Vector3(-6.5f, 0.02f, 2.0f),
                                           Vector3(1.5f, 0.02f, 2.5f), Vector3(6.5f, 0.02f, 3.0f),
                                           Vector3(-6.0f, 0.02f, 0.0f)));
}  // namespace
