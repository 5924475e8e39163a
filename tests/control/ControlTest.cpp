// The first-person controls: the character's key rules, its aiming zoom, and
// the two cameras' limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/CameraRotator.h"
#include "control/ControladorDePersonagem.h"
#include "control/ControleOrbital.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Asset.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

// Keys, axes and the cursor are shared by the whole process, so they are reset on both sides of a
// test. A key left down by one test would otherwise still be held in the next.
class ControlTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    InputSystem::Instance().Reset();
    Cursor::Reset();
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    Cursor::Reset();
    TestWorld::TearDown();
  }

  // Builds the walker with the smallest body it needs: a model with the Animator and an eye with
  // the camera. The model must be made before the eye, because KeyRules finds the Animator through
  // GetChild(0). The frame at the end lets the controller run once before a test presses its first
  // key.
  ControladorDePersonagem* Character() {
    GameObject* body = Make("Body");
    GameObject* model = Make("Model", body);
    auto controller = std::make_unique<AnimatorController>();
    controller->name = "FirstPersonBody";
    controller->parameters = {{"Estado", AnimatorParameterType::Int}};
    model->AddComponent<Animator>()->SetController(Assets::Add(std::move(controller)));
    GameObject* eye = Make("Eye", body);
    cam = eye->AddComponent<Camera>();
    auto* c = body->AddComponent<ControladorDePersonagem>();
    c->camera = cam;
    Live(body);
    Frames(1);
    return c;
  }
  // One frame in which the keys named change: "+w" presses w, "-w" lets go.
  void Keys(const std::vector<std::string>& events) {
    // All the changes go in before the single frame, so {"+w", "+s"} are two presses in the same
    // frame. A key stays down over later calls until a "-" entry lets it go. A refused key ends
    // this helper before its frame, but the calling test goes on.
    for (const std::string& e : events) {
      const bool down = e[0] == '+';
      const std::string key = e.substr(1);
      ASSERT_TRUE(down ? input.Press(key) : input.Release(key)) << key;
    }
    Frames(1);
  }
  InputSystem& input = InputSystem::Instance();
  Camera* cam = nullptr;
};

// The states by number: 0 stands, 1 walks, 2 runs, 3 walks back, 4 steps right, 5 steps left.
struct KeyCase {
  const char* what;
  std::vector<std::vector<std::string>> frames;  // key changes, one list per frame
  int estado;
  bool mirando;
};

class KeyRules : public ControlTest, public ::testing::WithParamInterface<KeyCase> {};

// The whole key sequence is played before anything is checked, so a case tests where it ends and
// not the states it passes through.
TEST_P(KeyRules, EndInTheStateTheRulesGive) {
  const KeyCase& k = GetParam();
  ControladorDePersonagem* c = Character();
  for (const auto& frame : k.frames) Keys(frame);
  EXPECT_EQ(c->estadoAtual(), k.estado) << k.what;
  EXPECT_EQ(c->RetornaMirando(), k.mirando) << k.what;
  EXPECT_EQ(c->gameObject().transform().GetChild(0).gameObject().GetComponent<Animator>()->GetInteger("Estado"),
            k.estado)
      << "the animation hears the state";
}

// Most cases settle what happens when one key is let go while others are held. Letting go of w
// while walking falls back to a held key: with s and d down it ends in 4, not 3. Letting go of w
// while running ends in 0 even though s is down.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRules,
    ::testing::Values(
        KeyCase{"w walks", {{"+w"}}, 1, false},
        KeyCase{"letting go of w stops", {{"+w"}, {"-w"}}, 0, false},
        KeyCase{"d held, w pressed and let go: stepping right", {{"+d"}, {"+w"}, {"-w"}}, 4, false},
        KeyCase{"s and d held, w let go: the d test comes last", {{"+s"}, {"+d"}, {"+w"}, {"-w"}}, 4, false},
        KeyCase{"shift while walking runs", {{"+w"}, {"+shift"}}, 2, false},
        KeyCase{"letting go of shift walks again", {{"+w"}, {"+shift"}, {"-shift"}}, 1, false},
        KeyCase{"running, w let go: stops though s is held", {{"+s"}, {"+w"}, {"+shift"}, {"-w"}}, 0, false},
        KeyCase{"shift while standing does nothing", {{"+shift"}}, 0, false},
        KeyCase{"aiming while running walks and aims", {{"+w"}, {"+shift"}, {"+mouse1"}}, 1, true},
        KeyCase{"running ends aiming", {{"+w"}, {"+mouse1"}, {"+shift"}}, 2, false},
        KeyCase{"letting go of the aim button stops aiming", {{"+mouse1"}, {"-mouse1"}}, 0, false},
        KeyCase{"s walks back; let go with w held walks on", {{"+w"}, {"+s"}, {"-s"}}, 1, false},
        KeyCase{"a steps left; let go with s held walks back", {{"+s"}, {"+a"}, {"-a"}}, 3, false},
        KeyCase{"d let go with a held steps left", {{"+a"}, {"+d"}, {"-d"}}, 5, false},
        KeyCase{"two presses in one frame: the later rule wins", {{"+w", "+s"}}, 3, false}));

TEST_F(ControlTest, MovesAlongItsOwnAxesAtTheStatesSpeeds) {
  ControladorDePersonagem* c = Character();
  Transform& t = c->gameObject().transform();
  // A yaw of 90 turns her forward from +Z to +X, so a walker that moved along the world's axes
  // would gain nothing in x.
  t.SetEulerAngles({0, 90, 0});  // facing +X
  Keys({"+w"});
  // Measured after the frame of the key press, so the 60 frames that follow are one full second at
  // the new speed.
  const Vector3 start = t.position();
  Frames(60);
  EXPECT_NEAR(t.position().x - start.x, 1.0f, 0.02f) << "walking: a metre a second forward";
  Keys({"+shift"});
  const Vector3 running = t.position();
  Frames(60);
  EXPECT_NEAR(t.position().x - running.x, 5.0f, 0.1f) << "running: five metres a second";
  EXPECT_TRUE(Cursor::lockState == CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
}

TEST_F(ControlTest, BlockedControlKeepsTheStateAndTheCursorFree) {
  ControladorDePersonagem* c = Character();
  Keys({"+w"});
  c->bloqueiaControle = true;
  // The frames before the block have locked the cursor. Freeing it here means that it can be
  // visible at the end only if the blocked frames leave it alone. Had the keys been read, the
  // state would be 3 and not 1.
  Cursor::Reset();
  Keys({"-w", "+s"});
  EXPECT_EQ(c->estadoAtual(), 1) << "keys are not read";
  EXPECT_TRUE(Cursor::visible);
}

// The view moves by 65/60, about 1.08 degrees, a frame until it has reached or passed its limit,
// and it is not snapped back. From 60, 21 steps give 37.25 and the 22nd gives 36.17, where it
// stops. Hence the checks allow up to one step beyond 37 and 60, and a little for rounding.
TEST_F(ControlTest, AimingNarrowsTheViewTo37AndLettingGoWidensItTo60) {
  Character();
  Keys({"+mouse1"});
  Frames(60);  // 23 degrees at 65 a second: well inside a second
  EXPECT_LE(cam->fieldOfView, 37.0f);
  EXPECT_GT(cam->fieldOfView, 37.0f - 65.0f / 60.0f - 1e-3f) << "stops within one frame's step";
  Keys({"-mouse1"});
  Frames(60);
  EXPECT_GE(cam->fieldOfView, 60.0f);
  EXPECT_LT(cam->fieldOfView, 60.0f + 65.0f / 60.0f + 1e-3f);
}

// The pitch is taken from the scene as the angle 350, not as -10, so the first clamp puts it at
// the lower end of the view, 60. The axis keeps its value between frames: 60 - 40 is 20, then -20,
// then -60, which clamps to -30 and stays there. The last check makes sure the rig itself is
// turned, not just the stored number.
TEST_F(ControlTest, OrbitPitchIsClampedFromItsScenePitch) {
  GameObject* rig = Make("Rig");
  rig->transform().SetEulerAngles({350, 0, 0});  // ten degrees up
  auto* orbit = rig->AddComponent<ControleOrbital>();
  Live(rig);
  Frames(1);
  EXPECT_FLOAT_EQ(orbit->pitch(), 60.0f) << "350 stays 350 and clamps to 60";
  input.SetAxis("Mouse Y", 10);  // up: 40 degrees a frame
  Frames(1);
  EXPECT_FLOAT_EQ(orbit->pitch(), 20.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(orbit->pitch(), -30.0f);
  EXPECT_NEAR(Math::Angle(rig->transform().forward(), Math::Euler(-30, 0, 0) * Vector3(0, 0, 1)), 0, 0.1f);
}

// The view is turned before the pitch is limited. Eight frames reach -48, the ninth shows -54 and
// then stores -49, so the tenth shows -49 - 6 = -55. Euler angles read back from 0 to 360, hence
// the 360 minus. The yaw after ten frames is 20 and not 65, which shows that the scene's 45 was
// dropped.
TEST_F(ControlTest, FreeLookPitchOvershootsForOneFrameThenRestartsAt49) {
  GameObject* eye = Make("Eye");
  eye->transform().SetEulerAngles({0, 45, 0});  // ignored: it starts from the world's forward
  auto* look = eye->AddComponent<CameraRotator>();
  Live(eye);
  input.SetAxis("Mouse Y", 3);  // up: six degrees a frame
  input.SetAxis("Mouse X", 1);
  Frames(9);  // -54 shown, then pulled back
  EXPECT_FLOAT_EQ(look->currentPitch(), -49.0f);
  EXPECT_NEAR(eye->transform().eulerAngles().x, 360.0f - 54.0f, 0.01f) << "the overshoot is shown for a frame";
  Frames(1);
  EXPECT_NEAR(eye->transform().eulerAngles().x, 360.0f - 55.0f, 0.01f) << "from -49, minus this frame's six";
  EXPECT_FLOAT_EQ(look->currentYaw(), 20.0f) << "yaw is free: two degrees a frame";
}

}  // namespace
