// The drawing resolution that follows the frame time, and the quality choices.
#include <gtest/gtest.h>

#include "app/window/RenderScale.h"

namespace {
// Feeds one judging window of frames that each take `seconds`.
void Frames(RenderScale& r, double seconds) {
  for (int i = 0; i < RenderScale::kWindow; ++i) r.AddFrame(seconds);
}

// Frames that take as long as the cost of the step they are drawn at says,
// for a device whose sharpest step would take `sharpest` seconds.
void SettleOn(RenderScale& r, double sharpest, int windows = 20) {
  const double top = r.steps().front().cost;
  for (int i = 0; i < windows; ++i) {
    double cost = top;
    for (const auto& s : r.steps())
      if (s.pixelRatio == r.pixelRatio() && s.scale == r.scale()) cost = s.cost;
    Frames(r, sharpest * cost / top);
  }
}
}  // namespace

TEST(RenderScaleTest, StepsGoFromSharpestToCheapest) {
  for (float device : {1.0f, 2.0f, 3.0f}) {
    const RenderScale r(std::nullopt, device);
    ASSERT_FALSE(r.steps().empty());
    for (size_t i = 1; i < r.steps().size(); ++i) EXPECT_LE(r.steps()[i].cost, r.steps()[i - 1].cost) << device;
    EXPECT_EQ(r.steps().front().pixelRatio, device > 2 ? 2.0f : device) << "capped at two device pixels";
    EXPECT_EQ(r.steps().front().scale, 1.0f);
    EXPECT_EQ(r.steps().back().pixelRatio, 1.0f);
  }
}

TEST(RenderScaleTest, ADesktopWindowOnlyScalesTheScene) {
  RenderScale r;
  for (const auto& s : r.steps()) EXPECT_EQ(s.pixelRatio, 1.0f);
  Frames(r, RenderScale::kTarget * 0.5);
  EXPECT_EQ(r.scale(), 1.0f) << "fast frames keep the full resolution";
  Frames(r, RenderScale::kTarget * 1.5);
  EXPECT_LT(r.scale(), 1.0f);
  EXPECT_GE(r.scale(), 0.5f);
}

// A device that draws its sharpest picture at a third of the frame rate
// settles where frames fit, and one that is fast enough comes back up.
TEST(RenderScaleTest, SettlesWhereFramesFitAndComesBackWhenThereIsRoom) {
  struct Case {
    float device;
    double sharpest;  // seconds a frame at the sharpest step
    bool lowersPageRatio;  // not only the scene's scale comes down
  } cases[] = {{3.0f, RenderScale::kTarget * 3.2, true}, {2.0f, RenderScale::kTarget * 1.3, false}};
  for (const Case& c : cases) {
    RenderScale r(std::nullopt, c.device);
    SettleOn(r, c.sharpest);
    const double top = r.steps().front().cost;
    double cost = 0;
    for (const auto& s : r.steps())
      if (s.pixelRatio == r.pixelRatio() && s.scale == r.scale()) cost = s.cost;
    EXPECT_LE(c.sharpest * cost / top, RenderScale::kTarget * 1.1) << c.device << ": frames fit";
    EXPECT_EQ(r.pixelRatio() < r.steps().front().pixelRatio, c.lowersPageRatio)
        << c.device << " settled at " << r.pixelRatio() << " x " << r.scale();
    // Then the device gets fast (a heavy screen left): back to the sharpest.
    SettleOn(r, RenderScale::kTarget * 0.3, 40);
    EXPECT_EQ(r.pixelRatio(), c.device > 2 ? 2.0f : c.device);
    EXPECT_EQ(r.scale(), 1.0f);
  }
}

TEST(RenderScaleTest, QualityChoicesFixOrFreeTheResolution) {
  struct Case {
    RenderQuality quality;
    float ratio, scale;
    bool automatic;
  } cases[] = {{RenderQuality::Auto, 2.0f, 1.0f, true},
               {RenderQuality::Sharp, 3.0f, 1.0f, false},
               {RenderQuality::Fast, 1.0f, 0.7f, false}};
  for (const Case& c : cases) {
    RenderScale r = RenderScale::ForQuality(c.quality, std::nullopt, 3.0f);
    EXPECT_EQ(r.pixelRatio(), c.ratio) << static_cast<int>(c.quality);
    EXPECT_FLOAT_EQ(r.scale(), c.scale) << static_cast<int>(c.quality);
    EXPECT_EQ(r.automatic(), c.automatic);
    Frames(r, RenderScale::kTarget * 4);
    if (!c.automatic) {
      EXPECT_EQ(r.pixelRatio(), c.ratio) << "a fixed choice stays put";
    }
  }
  // --render-scale holds the scene scale whatever the choice.
  EXPECT_FLOAT_EQ(RenderScale::ForQuality(RenderQuality::Auto, 0.5f, 1.0f).scale(), 0.5f);
}
