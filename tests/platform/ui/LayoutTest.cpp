#include <gtest/gtest.h>

#include "platform/ui/PortraitRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "UiFixture.h"

namespace {

void ExpectRect(const std::optional<Rect>& got, const Rect& want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(got->x, want.x, 1e-3f);
  EXPECT_NEAR(got->y, want.y, 1e-3f);
  EXPECT_NEAR(got->width, want.width, 1e-3f);
  EXPECT_NEAR(got->height, want.height, 1e-3f);
}

struct ScreenCase {
  int width, height;
  float match;
  Rect corner;   // 200x100 pinned 20 px from the bottom-right corner
  Rect stretch;  // fills the screen less a 20 px margin
};
class AnchoredRects : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AnchoredRects, ScaleWithTheScreen) {
  const ScreenCase c = GetParam();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = c.match;
  GameObject* corner = Element("Corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  GameObject* stretch = Element("Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  Live(canvasObject);
  Application::screenWidth = c.width;
  Application::screenHeight = c.height;
  ExpectRect(UI::ScreenRect(*corner), c.corner);
  ExpectRect(UI::ScreenRect(*stretch), c.stretch);
  ExpectRect(UI::ScreenRect(*canvasObject), Rect{0, 0, float(c.width), float(c.height)});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoredRects,
    ::testing::Values(
        // At the reference size reference pixels are screen pixels.
        ScreenCase{1920, 1080, 0.5f, {1700, 960, 200, 100}, {20, 20, 1880, 1040}},
        ScreenCase{960, 540, 0.5f, {850, 480, 100, 50}, {10, 10, 940, 520}},
        ScreenCase{3840, 2160, 0, {3400, 1920, 400, 200}, {40, 40, 3760, 2080}},
        // A square screen: matching the width shrinks by 0.5625, the height keeps 1,
        // halfway is their geometric mean 0.75.
        ScreenCase{1080, 1080, 0, {956.25f, 1012.5f, 112.5f, 56.25f}, {11.25f, 11.25f, 1057.5f, 1057.5f}},
        ScreenCase{1080, 1080, 1, {860, 960, 200, 100}, {20, 20, 1040, 1040}},
        ScreenCase{1080, 1080, 0.5f, {915, 990, 150, 75}, {15, 15, 1050, 1050}}));

TEST_F(UiFixture, ChildIsPlacedInsideItsParentsRectangle) {
  GameObject* panel = Element("Panel", {0, 1}, {0, 1}, {0, 1}, {50, -50}, {400, 300});
  GameObject* centred = Element("Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, panel);
  GameObject* bar = Element("Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30}, panel);
  GameObject* plain = Make("Plain", panel);  // no UIRect: fills the panel
  Live(canvasObject);
  ExpectRect(UI::ScreenRect(*panel), Rect{50, 50, 400, 300});
  ExpectRect(UI::ScreenRect(*centred), Rect{200, 150, 100, 100});
  ExpectRect(UI::ScreenRect(*bar), Rect{60, 310, 380, 30});
  ExpectRect(UI::ScreenRect(*plain), Rect{50, 50, 400, 300});
}

TEST_F(UiFixture, ObjectOutsideACanvasHasNoRectangle) {
  GameObject* loose = Make("Loose");
  loose->AddComponent<UIRect>();
  Live(loose);
  EXPECT_FALSE(UI::ScreenRect(*loose).has_value());
  EXPECT_FALSE(UI::Visible(*loose));
}

TEST(RectTest, ContainsItsTopLeftEdgesOnly) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(r.Contains({40, 30}));
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
}

}  // namespace

namespace {

TEST_F(UiFixture, DrawListHoldsShownElementsInDrawingOrder) {
  Application::screenWidth = 960;
  Application::screenHeight = 540;
  GameObject* back = Element("Back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  back->AddComponent<Image>();
  GameObject* title = Element("Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100});
  title->AddComponent<Text>()->text = "Busy House";
  GameObject* hidden = Element("Hidden", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  hidden->AddComponent<Image>();
  GameObject* off = Element("Off", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  off->AddComponent<Text>()->enabled = false;
  Live(canvasObject);
  hidden->SetActive(false);
  const auto list = UI::DrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].object, back);
  EXPECT_NE(list[0].image, nullptr);
  EXPECT_EQ(list[1].object, title);
  ASSERT_NE(list[1].text, nullptr);
  EXPECT_EQ(list[1].text->text, "Busy House");
  EXPECT_FLOAT_EQ(list[1].scale, 0.5f);
  EXPECT_EQ(list[1].rect, (Rect{380, 0, 200, 50}));
  canvas->enabled = false;
  EXPECT_TRUE(UI::DrawList().empty());
}

}  // namespace

// A canvas with a portrait design: on a screen taller than wide it scales by
// that design and its elements take their portrait placement and text size;
// on a landscape screen, and on a canvas without one, nothing changes.
TEST_F(UiFixture, APortraitScreenTakesThePortraitDesign) {
  canvas->referenceResolution = {1920, 1080};
  canvas->scaleMode = CanvasScaleMode::Shrink;
  // Bottom-left in landscape; in portrait a wide bar along the bottom.
  GameObject* bar = Element("Bar", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {400, 100});
  auto* upright = bar->AddComponent<PortraitRect>();
  upright->anchorMin = {0, 0};
  upright->anchorMax = {1, 0};
  upright->pivot = {0.5f, 0};
  upright->anchoredPosition = {0, 40};
  upright->sizeDelta = {-80, 160};
  upright->fontSize = 60;
  auto* text = bar->AddComponent<Text>();
  text->text = "Play";
  text->fontSize = 40;
  GameObject* plain = Element("Plain", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  Live(canvasObject);
  auto textScale = [&] {
    for (const UiElement& e : UI::DrawList())
      if (e.object == bar) return e.scale;
    return 0.0f;
  };

  struct Case {
    int width, height;
    bool design;
    Rect bar, plain;
    float textScale;
  } cases[] = {
      // Landscape at the design size: the UIRect, in reference pixels.
      {1920, 1080, true, {20, 960, 400, 100}, {1820, 0, 100, 100}, 1.0f},
      // 1080x1920 with the portrait design (1080x1920): scale 1, the bar
      // spans the width less 40 a side, 40 up from the bottom; text 60/40.
      {1080, 1920, true, {40, 1720, 1000, 160}, {980, 0, 100, 100}, 1.5f},
      // Half that screen: everything halves.
      {540, 960, true, {20, 860, 500, 80}, {490, 0, 50, 50}, 0.75f},
      // Without a portrait design the landscape one shrinks to the width.
      {1080, 1920, false, {11.25f, 1852.5f, 225, 56.25f}, {1023.75f, 0, 56.25f, 56.25f}, 0.5625f},
  };
  for (const Case& c : cases) {
    canvas->portraitReferenceResolution = c.design ? Vector2{1080, 1920} : Vector2{0, 0};
    Application::screenWidth = c.width;
    Application::screenHeight = c.height;
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.design ? " with" : " without"));
    ExpectRect(UI::ScreenRect(*bar), c.bar);
    ExpectRect(UI::ScreenRect(*plain), c.plain);
    EXPECT_FLOAT_EQ(textScale(), c.textScale);
  }
}
