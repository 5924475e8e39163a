#pragma once
// The window's game step for a frame: the real time that passed, rounded to
// whole ticks (1/960 s), with what the rounding left carried to the next
// frame, so the game keeps up with the clock. A display at 60 Hz runs every
// frame by exactly 1/60 s, and a replay writes any frame's step as one sign.
#include "app/replay/ReplayFormat.h"

class StepGrid {
 public:
  static constexpr float kTick = 1.0f / static_cast<float>(ReplayFormat::kTicksPerSecond);
  // `elapsed`: the real seconds since the frame before, at most `longest`.
  float Next(float elapsed, float longest);

 private:
  double carry_ = 0;
};
