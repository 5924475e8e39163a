// The window's frame steps in whole ticks: a replay writes each as one sign,
// and the game still keeps up with the real time that passed.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/replay/ReplayFormat.h"
#include "app/window/FramePacing.h"
#include "app/window/StepGrid.h"

namespace {
constexpr float kLongest = FramePacing::kLongestFrame;
}

TEST(StepGrid, ADisplayAtSixtyHertzRunsEveryFrameByExactlyOneSixtieth) {
  StepGrid grid;
  // A swap at 60 Hz timed by a clock that jitters by up to half a millisecond.
  for (int i = 0; i < 600; ++i) {
    const float jitter = (i % 3 == 0 ? 0.0005f : i % 3 == 1 ? -0.0004f : -0.0001f);
    const float step = grid.Next(1.0f / 60.0f + jitter, kLongest);
    ASSERT_EQ(step, ReplayFormat::kUsualStep) << "frame " << i;
  }
}

TEST(StepGrid, UnevenFramesRunWholeTicksAndKeepUpWithTheClock) {
  StepGrid grid;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> frame(0.003f, 0.045f);
  double real = 0, game = 0;
  for (int i = 0; i < 20000; ++i) {
    const float elapsed = frame(random);
    const float step = grid.Next(elapsed, kLongest);
    real += elapsed;
    game += step;
    ASSERT_NE(ReplayFormat::StepSign(step), ReplayFormat::kOwnLineSign) << step << " is no whole tick";
    ASSERT_NEAR(step, elapsed, 1.5 * StepGrid::kTick) << "frame " << i;
    ASSERT_NEAR(game, real, 0.5 * StepGrid::kTick + 1e-6) << "game time fell behind at frame " << i;
  }
}

TEST(StepGrid, VeryShortFramesAddUpAndStallsRunTheLongestStep) {
  StepGrid grid;
  double game = 0;
  for (int i = 0; i < 100; ++i) game += grid.Next(0.0001f, kLongest);  // 10 ms in all
  EXPECT_NEAR(game, 0.01, StepGrid::kTick);
  EXPECT_GT(game, 0.0) << "time that adds up to ticks runs";

  StepGrid stalled;
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(stalled.Next(kLongest, kLongest), kLongest);
}
