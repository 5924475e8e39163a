// Elements that carry a SafeArea keep out of what covers the screen's edges;
// the others stay where they are.
#include <gtest/gtest.h>

#include "platform/ui/SafeArea.h"
#include "platform/ui/UI.h"
#include "UiFixture.h"

namespace {
class SafeAreaTest : public UiFixture {
 protected:
  void TearDown() override {
    ScreenSafeArea::SetSource(nullptr);
    UiFixture::TearDown();
  }
  void Cover(float top, float bottom) {
    ScreenSafeArea::SetSource([top, bottom](int, int) { return CoveredEdges{top, bottom}; });
  }
};

TEST_F(SafeAreaTest, TheAreaIsTheScreenLessItsCoveredEdges) {
  struct Case {
    float top, bottom;
    Rect area;
  } cases[] = {
      {0, 0, {0, 0, 1920, 1080}},
      {0, 50, {0, 0, 1920, 1030}},
      {120, 250, {0, 120, 1920, 710}},
      {900, 900, {0, 900, 1920, 0}},  // strips that cross leave no room, never a negative one
      {-10, 2000, {0, 0, 1920, 0}},
  };
  for (const Case& c : cases) {
    Cover(c.top, c.bottom);
    EXPECT_EQ(ScreenSafeArea::Area(), c.area) << c.top << " " << c.bottom;
  }
  ScreenSafeArea::SetSource(nullptr);
  EXPECT_EQ(ScreenSafeArea::Area(), (Rect{0, 0, 1920, 1080})) << "nothing says what covers the screen";
}

TEST_F(SafeAreaTest, ElementsWithASafeAreaMoveClearOfTheCoveredEdgesAndTakeTheirChildren) {
  // A bar pinned 40 px above the bottom edge, a box pinned to the top edge, and
  // the same bar without a SafeArea.
  GameObject* bar = Element("Bar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 190});
  bar->AddComponent<SafeArea>();
  GameObject* fill = Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, bar);
  GameObject* hud = Make("HUD", canvasObject);  // no UIRect: it fills the safe area
  hud->AddComponent<SafeArea>();
  GameObject* timer = Element("Timer", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {260, 110}, hud);
  GameObject* plain = Element("Plain", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 190});
  Live(canvasObject);

  Cover(0, 0);
  const Rect barBefore = *UI::ScreenRect(*bar);
  EXPECT_EQ(barBefore, (Rect{510, 850, 900, 190}));
  Cover(100, 150);
  EXPECT_EQ(*UI::ScreenRect(*bar), (Rect{510, 700, 900, 190})) << "lifted by the bottom strip";
  EXPECT_EQ(*UI::ScreenRect(*fill), *UI::ScreenRect(*bar)) << "its children go with it";
  EXPECT_EQ(*UI::ScreenRect(*timer), (Rect{830, 124, 260, 110})) << "lowered by the top strip";
  EXPECT_EQ(*UI::ScreenRect(*hud), (Rect{0, 100, 1920, 830}));
  EXPECT_EQ(*UI::ScreenRect(*plain), barBefore) << "an element without a SafeArea stays put";
}
}  // namespace
