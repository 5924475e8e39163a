// The window's events as the runtime sees them: taps reach canvas buttons at
// drawable pixels, fingers and the mouse drive the touch controls, keys and
// mouse motion become keys and axes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/window/EventRouter.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

class WindowTapProbe : public Behaviour {
 public:
  void Pressed() { ++presses; }
  int presses = 0;
};

namespace {
const bool registered = ClassRegistry::Register<WindowTapProbe>(
    "WindowTapProbe", [](ClassBuilder<WindowTapProbe>& c) { c.Method("Pressed", &WindowTapProbe::Pressed); });

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

class EventRouterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    InputSystem::Instance().Reset();
    savedW = Application::screenWidth;
    savedH = Application::screenHeight;
    // A window of 640x360 units on a screen of twice the pixel density.
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    router.SetView({640, 360, 1280, 720});
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    Application::screenWidth = savedW;
    Application::screenHeight = savedH;
    TestWorld::TearDown();
  }
  // A 200x100 pixel button whose top-left corner is at drawable (x, y).
  void MakeButton(float x, float y) {
    GameObject* canvasObject = Make("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    GameObject* g = Make("Play", canvasObject);
    auto* r = g->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {x, -y};
    r->sizeDelta = {200, 100};
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    probe = g->AddComponent<WindowTapProbe>();
    b->onClick.Add(ButtonCall{g, "WindowTapProbe.Pressed", std::nullopt});
    Live(canvasObject);
  }
  void Handle(const SDL_Event& e) { router.Handle(e); }
  float Axis(const char* name) { return Input::GetAxis(name); }

  EventRouter router{InputSystem::Instance()};
  WindowTapProbe* probe = nullptr;
  int savedW = 0, savedH = 0;
};

TEST(ViewScaleTest, WindowUnitsBecomeDrawablePixels) {
  struct Case {
    ViewScale v;
    float x, y, px, py;
  } cases[] = {
      {{640, 360, 1280, 720}, 100, 50, 200, 100},   // twice the density
      {{1280, 720, 1280, 720}, 100, 50, 100, 50},   // one to one
      {{800, 600, 1200, 900}, 400, 300, 600, 450},  // one and a half
      {{0, 0, 1280, 720}, 10, 10, 10, 10},          // a window not sized yet
  };
  for (const Case& c : cases) {
    const Vector2 p = c.v.ToDrawable(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.px);
    EXPECT_FLOAT_EQ(p.y, c.py);
  }
}

TEST_F(EventRouterTest, AClickAtWindowUnitsTapsTheButtonUnderItsDrawablePixel) {
  MakeButton(400, 300);  // pixels 400..600 x 300..400
  struct Case {
    int x, y;  // window units
    int presses;
  } cases[] = {
      {250, 175, 1},  // pixel 500,350: on the button
      {201, 151, 1},  // just inside its top-left corner
      {450, 175, 0},  // at pixel 900: to the right of it
      {500, 350, 0},  // where the button would be without the density scale: pixel 1000,700
  };
  for (const Case& c : cases) {
    probe->presses = 0;
    Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
    Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y));
    Frames(1);  // taps reach the scene at the frame's input point
    EXPECT_EQ(probe->presses, c.presses) << c.x << "," << c.y;
  }
}

TEST_F(EventRouterTest, OnlyThePrimaryButtonTapsButEveryButtonIsAKey) {
  MakeButton(400, 300);
  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 250, 175));
  Frames(1);
  EXPECT_EQ(probe->presses, 0);
  EXPECT_TRUE(Input::GetKey("mouse1"));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 250, 175));
  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 250, 175));
  Frames(1);
  EXPECT_EQ(probe->presses, 1);
  EXPECT_FALSE(Input::GetKey("mouse1"));
  EXPECT_TRUE(Input::GetKey("mouse0"));
}

TEST_F(EventRouterTest, AFingerTapsTheButtonAtItsFractionOfTheWindow) {
  MakeButton(400, 300);
  Handle(Finger(SDL_FINGERDOWN, 7, 500.0f / 1280, 350.0f / 720));
  Handle(Finger(SDL_FINGERUP, 7, 500.0f / 1280, 350.0f / 720));
  EXPECT_EQ(probe->presses, 0);  // held until the frame's input point
  Frames(1);
  EXPECT_EQ(probe->presses, 1);
  Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Frames(1);
  EXPECT_EQ(probe->presses, 1);
}

// A page may change its canvas's resolution between a tap and the frame that
// plays it (a new drawing ratio): the tap still reaches the button it was on.
TEST_F(EventRouterTest, ATapReachesItsButtonWhenTheResolutionChangesBeforeItsFrame) {
  struct Case {
    int width, height;
  } cases[] = {{640, 360}, {2560, 1440}, {1280, 720}};
  MakeButton(1000, 300);  // pixels 1000..1200 x 300..400 at 1280x720
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    router.SetView({1280, 720, 1280, 720});
    probe->presses = 0;
    Handle(Finger(SDL_FINGERDOWN, 7, 1100.0f / 1280, 350.0f / 720));
    Handle(Finger(SDL_FINGERUP, 7, 1100.0f / 1280, 350.0f / 720));
    Application::screenWidth = c.width;
    Application::screenHeight = c.height;
    router.SetView({1280, 720, c.width, c.height});
    Frames(1);
    EXPECT_EQ(probe->presses, 1);
  }
}

TEST_F(EventRouterTest, TheTouchStickFeedsTheMoveAxesAndKeys) {
  router.SetView({1280, 720, 1280, 720});
  router.SetTouchShown(true);
  const TouchStick& stick = InputSystem::Instance().touch().stick;
  const Vector2 c = stick.centre;
  const float r = stick.radius;
  auto at = [](Vector2 p) { return Vector2(p.x / 1280, p.y / 720); };

  Handle(Finger(SDL_FINGERDOWN, 1, at(c).x, at(c).y));
  Handle(Finger(SDL_FINGERMOTION, 1, at(c + Vector2(r, 0)).x, at(c).y));
  Frames(1);
  EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-3);
  EXPECT_NEAR(Axis("Vertical"), 0.0f, 1e-3);
  EXPECT_TRUE(Input::GetKey("d"));

  // Up the screen is forward.
  Handle(Finger(SDL_FINGERMOTION, 1, at(c).x, at(c - Vector2(0, r)).y));
  Frames(1);
  EXPECT_NEAR(Axis("Horizontal"), 0.0f, 1e-3);
  EXPECT_NEAR(Axis("Vertical"), 1.0f, 1e-3);
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_FALSE(Input::GetKey("d"));

  Handle(Finger(SDL_FINGERUP, 1, at(c).x, at(c).y));
  Frames(1);
  EXPECT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_FALSE(Input::GetKey("w"));
}

TEST_F(EventRouterTest, HiddenTouchControlsIgnoreFingers) {
  router.SetView({1280, 720, 1280, 720});
  const Vector2 c(0.2f * 720, 720 - 0.2f * 720);
  Handle(Finger(SDL_FINGERDOWN, 1, c.x / 1280, c.y / 720));
  Handle(Finger(SDL_FINGERMOTION, 1, (c.x + 80) / 1280, c.y / 720));
  Frames(1);
  EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(EventRouterTest, TheMouseDrivesShownControlsWithoutAlsoTurningTheView) {
  router.SetView({1280, 720, 1280, 720});
  router.SetTouchShown(true);
  const TouchStick& stick = InputSystem::Instance().touch().stick;
  const Vector2 c = stick.centre;
  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, static_cast<int>(c.x), static_cast<int>(c.y)));
  Handle(Motion(static_cast<int>(c.x - stick.radius), static_cast<int>(c.y), -static_cast<int>(stick.radius), 0));
  Frames(1);
  EXPECT_NEAR(Axis("Horizontal"), -1.0f, 0.02);
  EXPECT_EQ(Axis("Mouse X"), 0.0f);
  Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, static_cast<int>(c.x), static_cast<int>(c.y)));
  Handle(Motion(0, 0, 10, 0));
  Frames(1);
  EXPECT_EQ(Axis("Horizontal"), 0.0f);
  EXPECT_NEAR(Axis("Mouse X"), 1.0f, 1e-5);
}

TEST_F(EventRouterTest, KeysAndMouseMotionBecomeKeysAndAxes) {
  Handle(Key(SDL_KEYDOWN, SDLK_w));
  Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
  Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Handle(Motion(10, 10, 20, -5));  // right and up
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_EQ(Axis("Vertical"), 1.0f);
  EXPECT_EQ(Axis("Horizontal"), -1.0f);
  EXPECT_NEAR(Axis("Mouse X"), 2.0f, 1e-5);
  EXPECT_NEAR(Axis("Mouse Y"), 0.5f, 1e-5);

  // A held key's repeats are not new presses.
  Handle(Key(SDL_KEYDOWN, SDLK_w, true));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
  EXPECT_EQ(Axis("Mouse X"), 0.0f);

  Handle(Key(SDL_KEYUP, SDLK_w));
  Handle(Key(SDL_KEYDOWN, SDLK_p));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("w"));
  EXPECT_TRUE(Input::GetKeyDown("p"));
}

TEST_F(EventRouterTest, LosingFocusLetsGoOfEverything) {
  router.SetView({1280, 720, 1280, 720});
  router.SetTouchShown(true);
  const Vector2 c = InputSystem::Instance().touch().stick.centre;
  Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  Handle(Finger(SDL_FINGERDOWN, 3, c.x / 1280, c.y / 720));
  Handle(Finger(SDL_FINGERMOTION, 3, c.x / 1280, (c.y - 500) / 720));
  Frames(1);
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_GT(Axis("Vertical"), 0.9f);
  router.ReleaseAll();
  Frames(1);
  EXPECT_FALSE(Input::GetKey("left shift"));
  EXPECT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_FALSE(router.pointerDown());
}

TEST_F(EventRouterTest, TheScrollWheelLastsOneFrame) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 3;
  Handle(e);
  router.EndFrame();
  Frames(1);
  EXPECT_NEAR(Axis("Mouse ScrollWheel"), 0.3f, 1e-5);
  router.EndFrame();
  Frames(1);
  EXPECT_EQ(Axis("Mouse ScrollWheel"), 0.0f);
}
}  // namespace

namespace {
// The mouse turns the view only while it drags the scene or the cursor is
// locked; pressing a canvas button and moving off it does not turn it.
TEST_F(EventRouterTest, TheMouseTurnsTheViewWhenItDragsTheSceneOrTheCursorIsLocked) {
  MakeButton(100, 100);  // drawable 100..300 x 100..200, window units half that
  Handle(Motion(400, 300, 10, 0));  // a bare move
  Frames(1);
  EXPECT_NEAR(Axis("Mouse X"), 1.0f, 1e-5);
  EXPECT_EQ(Axis("Look X"), 0.0f);

  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 300));  // on the scene
  Handle(Motion(410, 300, 10, 0));
  Frames(1);
  EXPECT_NEAR(Axis("Look X"), 1.0f, 1e-5);
  Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 410, 300));
  Handle(Motion(420, 300, 10, 0));
  Frames(1);
  EXPECT_EQ(Axis("Look X"), 0.0f) << "let go: looking stops";

  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 75));  // on the button
  Handle(Motion(300, 75, 200, 0));
  Frames(1);
  EXPECT_EQ(Axis("Look X"), 0.0f) << "a press on a button is not a drag of the view";
  Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 75));

  Cursor::lockState = CursorLockMode::Locked;
  Handle(Motion(300, 75, -10, 0));
  Frames(1);
  EXPECT_NEAR(Axis("Look X"), -1.0f, 1e-5) << "a locked cursor looks without a button";
}
}  // namespace

// A tap that lands before a fresh scene's first frame once reached its
// buttons before their start steps had run; it now waits for them.
namespace {
class StartOrderProbe : public Behaviour {
 public:
  void Start() override { order.push_back("Start"); }
  void Pressed() { order.push_back("Pressed"); }
  static inline std::vector<std::string> order;
};
const bool startOrderRegistered = ClassRegistry::Register<StartOrderProbe>(
    "StartOrderProbe", [](ClassBuilder<StartOrderProbe>& c) { c.Method("Pressed", &StartOrderProbe::Pressed); });
}  // namespace

TEST_F(EventRouterTest, ATapBeforeTheFirstFrameReachesTheSceneAfterItsStartSteps) {
  StartOrderProbe::order.clear();
  MakeButton(400, 300);
  GameObject* late = Make("Late");
  late->AddComponent<StartOrderProbe>();
  Live(late);
  ASSERT_TRUE(Runtime::Get().startsPending());
  World::Find("/Canvas/Play")->GetComponent<Button>()->onClick.Add(ButtonCall{late, "StartOrderProbe.Pressed", std::nullopt});
  Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 250, 175));
  Frames(1);
  EXPECT_EQ(StartOrderProbe::order, (std::vector<std::string>{"Start", "Pressed"}));
}
