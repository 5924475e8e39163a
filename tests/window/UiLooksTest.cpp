// How canvas elements look in the window: buttons under the pointer, text
// broken into lines, controller buttons and sticks.
#include <gtest/gtest.h>
#include <imgui.h>

#include "app/window/CanvasPainter.h"
#include "app/window/GamepadInput.h"
#include "platform/core/Application.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

namespace {
// Canvas and screen are both 1280 by 720, so tests can give pointer positions in canvas units. The
// button covers x 100 to 300 and y 100 to 200, counted down from the top.
class ButtonLookTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The screen size is static and outlives the fixture, so TearDown puts the old one back for
    // later tests.
    savedW = Application::screenWidth;
    savedH = Application::screenHeight;
    Application::screenWidth = 1280;
    Application::screenHeight = 720;
    canvasObject = Make("Canvas");
    canvasObject->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    button = Element("Play", {100, 100}, {200, 100})->AddComponent<Button>();
    Live(canvasObject);
  }
  void TearDown() override {
    Application::screenWidth = savedW;
    Application::screenHeight = savedH;
    TestWorld::TearDown();
  }
  // An image with its top-left corner at screen (x, y).
  GameObject* Element(const char* name, Vector2 topLeft, Vector2 size) {
    GameObject* g = Make(name, canvasObject);
    auto* r = g->AddComponent<UIRect>();
    // Anchors and pivot sit at the parent's top-left corner with y growing upwards, so the
    // distance down is negated: {100, 100} becomes the anchored position {100, -100}.
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {topLeft.x, -topLeft.y};
    r->sizeDelta = size;
    g->AddComponent<Image>();
    return g;
  }
  GameObject* canvasObject = nullptr;
  Button* button = nullptr;
  int savedW = 0, savedH = 0;
};

TEST_F(ButtonLookTest, TheButtonUnderThePointerShowsHoverAndPress) {
  using CanvasLooks::LookOf;
  EXPECT_EQ(LookOf(*button, {150, 150}, true, false), ButtonLook::Hovered);
  EXPECT_EQ(LookOf(*button, {150, 150}, true, true), ButtonLook::Pressed);
  EXPECT_EQ(LookOf(*button, {150, 150}, false, false), ButtonLook::Normal);  // pointer left the window
  EXPECT_EQ(LookOf(*button, {500, 150}, true, true), ButtonLook::Normal);
  // Disabled wins over hover: the pointer is where the first check got Hovered.
  button->interactable = false;
  EXPECT_EQ(LookOf(*button, {150, 150}, true, false), ButtonLook::Disabled);
}

TEST_F(ButtonLookTest, AButtonCoveredByAPanelDoesNotLightUp) {
  // The panel spans 0 to 400 both ways and hides the whole button. It has an Image but no Button,
  // so a plain picture is enough to block the pointer.
  GameObject* panel = Element("Panel", {0, 0}, {400, 400});  // later in scene order: on top
  Live(panel);
  EXPECT_EQ(CanvasLooks::LookOf(*button, {150, 150}, true, false), ButtonLook::Normal);
}

// Only Normal has an exact colour. Hover and press are compared by order on the red channel, so
// their shades can change as long as the order holds.
TEST(ButtonTintTest, PressedIsDarkerThanHoveredAndDisabledFades) {
  const Color n = CanvasLooks::Tint(ButtonLook::Normal), h = CanvasLooks::Tint(ButtonLook::Hovered),
              p = CanvasLooks::Tint(ButtonLook::Pressed), d = CanvasLooks::Tint(ButtonLook::Disabled);
  EXPECT_EQ(n, (Color{1, 1, 1, 1}));
  EXPECT_LT(h.r, n.r);
  EXPECT_LT(p.r, h.r);
  EXPECT_LT(d.a, 1.0f);
}

class TextLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    // The font belongs to the context's atlas, so this pointer is dead once TearDown destroys the
    // context.
    font = ImGui::GetIO().Fonts->AddFontDefault();
    ImGui::GetIO().Fonts->Build();
  }
  void TearDown() override { ImGui::DestroyContext(); }
  // Measures at the font's own size with a limit too wide to reach, so the result suits calls to
  // Lines at that size.
  float Width(const char* s) { return font->CalcTextSizeA(font->FontSize, 1e6f, 0, s).x; }
  ImFont* font = nullptr;
};

TEST_F(TextLinesTest, WordsWrapToTheBoxAndNewlinesStay) {
  const float size = font->FontSize;
  using V = std::vector<std::string_view>;
  // The spare pixel keeps rounding from breaking the line early. The space at the break belongs to
  // neither line.
  EXPECT_EQ(CanvasPainter::Lines(*font, size, "Wash the dishes", Width("Wash the") + 1), (V{"Wash the", "dishes"}));
  EXPECT_EQ(CanvasPainter::Lines(*font, size, "Level 3\nStars: 2", 1000), (V{"Level 3", "Stars: 2"}));
  EXPECT_EQ(CanvasPainter::Lines(*font, size, "one two", 0), (V{"one two"}));  // no width: no wrapping
  EXPECT_EQ(CanvasPainter::Lines(*font, size, "", 100), (V{""}));
  // What fits on one line at one size breaks at twice the size.
  const float whole = Width("Wash the dishes") + 1;
  EXPECT_EQ(CanvasPainter::Lines(*font, size, "Wash the dishes", whole).size(), 1u);
  EXPECT_GT(CanvasPainter::Lines(*font, size * 2, "Wash the dishes", whole).size(), 1u);
}

// Raw 19660 is 0.6 of full travel and reads 0.5, because what lies beyond the dead zone is
// stretched to reach 1: with a zone of 0.2, (0.6 - 0.2) / 0.8 = 0.5.
TEST(GamepadTest, SticksLoseTheirDeadZoneAndKeepTheirSign) {
  struct Case {
    Sint16 raw;
    float value;
  } cases[] = {{0, 0}, {32767, 1}, {-32768, -1}, {3276, 0}, {-3276, 0}, {19660, 0.5f}, {-19660, -0.5f}};
  for (const Case& c : cases) EXPECT_NEAR(GamepadInput::Normalise(c.raw), c.value, 1e-3) << c.raw;
}

TEST(GamepadTest, ButtonsPressTheGamesKeys) {
  struct Case {
    Uint8 button;
    int key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
      {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_X, KeyCode::E},
      {SDL_CONTROLLER_BUTTON_START, KeyCode::P},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::LeftShift},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::Mouse1},
      {SDL_CONTROLLER_BUTTON_GUIDE, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(GamepadInput::KeyOf(c.button), c.key) << static_cast<int>(c.button);
}
}  // namespace
