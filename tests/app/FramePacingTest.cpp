// The window's pacing choices, without a window: how many game seconds a
// frame runs and when the frames end.
#include <gtest/gtest.h>

#include "app/window/FramePacing.h"

TEST(FramePacing, RealTimeRunsTheTimeThatPassedButAStallAtMostATenth) {
  FramePacing pacing;
  std::string problem;
  struct Case {
    long long drawn;
    float elapsed, dt;
  };
  const Case cases[] = {
      {0, 5.0f, 1.0f / 60.0f},  // the first frame: the load took the time, not the game
      {1, 0.02f, 19.0f / 960.0f},  // in whole ticks; the fifth of a tick left waits for the next frame
      {2, 3.0f, FramePacing::kLongestFrame},
      {3, -1.0f, 0.0f},  // a clock that steps back runs no time
  };
  for (const Case& c : cases) {
    float dt = -1;
    EXPECT_TRUE(pacing.NextStep(c.drawn, c.elapsed, dt, problem));
    EXPECT_FLOAT_EQ(dt, c.dt) << "frame " << c.drawn;
  }
  EXPECT_TRUE(pacing.RunsGame());
  EXPECT_TRUE(pacing.AfterDraw(100000, 1280, 720, problem)) << "real time ends only with the window";
}

TEST(FramePacing, FixedFramesEndAfterTheLastAndZeroDrawsOneWithoutPlaying) {
  std::string problem;
  FixedFramePacing three(3, "");
  EXPECT_TRUE(three.RunsGame());
  EXPECT_TRUE(three.AfterDraw(1, 64, 64, problem));
  EXPECT_TRUE(three.AfterDraw(2, 64, 64, problem));
  EXPECT_FALSE(three.AfterDraw(3, 64, 64, problem));
  EXPECT_EQ(problem, "");

  FixedFramePacing none(0, "");
  EXPECT_FALSE(none.RunsGame());
  EXPECT_FALSE(none.AfterDraw(1, 64, 64, problem));
}

TEST(FramePacing, TheOptionsChooseThePacing) {
  EXPECT_NE(dynamic_cast<DrawWalkPacing*>(ChoosePacing(true, 10, "").get()), nullptr);
  EXPECT_NE(dynamic_cast<DrawWalkPacing*>(ChoosePacing(true, std::nullopt, "").get()), nullptr);
  EXPECT_NE(dynamic_cast<FixedFramePacing*>(ChoosePacing(false, 10, "x.png").get()), nullptr);
  const auto realTime = ChoosePacing(false, std::nullopt, "");
  EXPECT_EQ(dynamic_cast<FixedFramePacing*>(realTime.get()), nullptr);
  EXPECT_EQ(dynamic_cast<DrawWalkPacing*>(realTime.get()), nullptr);

  // The walk with --frames stops there too.
  std::string problem;
  DrawWalkPacing walk(2, "");
  EXPECT_TRUE(walk.AfterDraw(1, 64, 64, problem));
  EXPECT_FALSE(walk.AfterDraw(2, 64, 64, problem));
  DrawWalkPacing whole(std::nullopt, "");
  EXPECT_TRUE(whole.AfterDraw(100000, 64, 64, problem)) << "without --frames the walk's end ends it";
}
