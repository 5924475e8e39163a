// Banners lie at their anchor in their size in dp, and the showing ones cover
// the top or bottom edge of the screen as far as they reach.
#include <gtest/gtest.h>

#include "platform/ads/AdSimulation.h"
#include "platform/ads/BannerLayout.h"

namespace {
// Areas are x, y, width and height in pixels, with y counted down from the top. On a 1280 by 720
// screen, a 320 by 50 banner at the bottom starts at x (1280 - 320) / 2 = 480 and y 720 - 50 =
// 670. At 2 pixels a dp, a width of 728 becomes 1456 and is cut to 1280.
TEST(BannerLayoutTest, BannersLieAtTheirAnchorWithTheirSizeInDp) {
  struct Case {
    AdPosition position;
    int widthDp, heightDp;
    float dp;
    Rect area;
  } cases[] = {
      {AdPosition::Bottom, 320, 50, 1, {480, 670, 320, 50}},
      {AdPosition::Top, 320, 50, 2, {320, 0, 640, 100}},
      {AdPosition::BottomLeft, 300, 250, 1, {0, 470, 300, 250}},
      {AdPosition::TopRight, 468, 60, 1, {812, 0, 468, 60}},
      {AdPosition::Center, 728, 90, 1, {276, 315, 728, 90}},
      {AdPosition::Bottom, 0, 50, 1, {0, 670, 1280, 50}},    // the full width
      {AdPosition::Bottom, 728, 90, 2, {0, 540, 1280, 180}},  // wider than the screen: clipped to it
  };
  for (const Case& c : cases) {
    BannerPicture b;
    b.position = c.position;
    b.widthDp = c.widthDp;
    b.heightDp = c.heightDp;
    EXPECT_EQ(BannerLayout::Area(b, 1280, 720, c.dp), c.area) << static_cast<int>(c.position) << " " << c.widthDp;
  }
}

// A banner is showing and loaded unless a case says otherwise, so a row spells out the flags only
// when they matter.
struct Shown {
  AdPosition position;
  int widthDp, heightDp;
  bool shown = true, loaded = true;
};

TEST(BannerLayoutTest, TheShowingBannersCoverTheEdgeTheyAreAnchoredTo) {
  struct Case {
    const char* what;
    std::vector<Shown> banners;
    float dp;
    // Top edge first, then bottom, in pixels: 50 dp at 2 pixels a dp cover 100.
    CoveredEdges covered;
  } cases[] = {
      {"none", {}, 1, {0, 0}},
      {"main at the bottom", {{AdPosition::Bottom, 320, 50}}, 1, {0, 50}},
      {"main at the bottom, 2 px a dp", {{AdPosition::Bottom, 320, 50}}, 2, {0, 100}},
      {"hidden", {{AdPosition::Bottom, 320, 50, false, true}}, 1, {0, 0}},
      {"shown, its ad not here yet", {{AdPosition::Bottom, 320, 50, true, false}}, 1, {0, 0}},
      {"top corner", {{AdPosition::TopRight, 468, 60}}, 1, {60, 0}},
      {"rectangle and main at the bottom: the taller counts",
       {{AdPosition::Bottom, 320, 50}, {AdPosition::BottomLeft, 300, 250}},
       1,
       {0, 250}},
      {"one at each edge", {{AdPosition::Top, 320, 50}, {AdPosition::BottomRight, 300, 250}}, 1, {50, 250}},
      {"centred: no edge", {{AdPosition::Center, 300, 250}}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    // Banners add up on the simulated screen, so those of the case before must go first.
    AdSimulation::Reset();
    for (const Shown& s : c.banners) {
      BannerPicture p;
      p.position = s.position;
      p.widthDp = s.widthDp;
      p.heightDp = s.heightDp;
      p.shown = s.shown;
      p.loaded = s.loaded;
      AdScreen::AddBanner(p);
    }
    // Covered is handed no banners; it works from the ones added to the simulated screen.
    EXPECT_EQ(BannerLayout::Covered(1280, 720, c.dp), c.covered) << c.what;
  }
  // The screen is shared state, so the last case's banners are cleared for the tests that follow.
  AdSimulation::Reset();
}
}  // namespace
