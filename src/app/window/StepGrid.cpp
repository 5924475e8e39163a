#include "app/window/StepGrid.h"

#include <algorithm>
#include <cmath>

float StepGrid::Next(float elapsed, float longest) {
  const double ticksPerSecond = ReplayFormat::kTicksPerSecond;
  const double wanted = static_cast<double>(elapsed) + carry_;
  const long most = std::lround(static_cast<double>(longest) * ticksPerSecond);
  // Frames shorter than half a tick run none until their time adds up to one.
  const long ticks = std::clamp(std::lround(wanted * ticksPerSecond), 0L, most);
  // What is left over at most half a long frame, so a run of stalls or of
  // very short frames is not made up later all at once.
  const double bound = 0.5 * static_cast<double>(longest);
  carry_ = std::clamp(wanted - static_cast<double>(ticks) / ticksPerSecond, -bound, bound);
  return static_cast<float>(ticks) / static_cast<float>(ReplayFormat::kTicksPerSecond);
}
