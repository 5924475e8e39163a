#include "app/replay/ReplayFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ReplayFormat {
std::string ClockText(const DateTime& d) {
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return out;
}

std::string Number(float v) {
  char out[32];
  const auto [end, ec] = std::to_chars(out, out + sizeof out, v);
  if (ec != std::errc()) return "nan";  // not reached: 32 signs hold any float
  return std::string(out, end);
}

char StepSign(float step) {
  const float ticks = std::round(step * static_cast<float>(kTicksPerSecond));
  if (!(ticks >= 0 && ticks <= static_cast<float>(kLongestSignedStep))) return kOwnLineSign;
  // Only a step that reads back exact from its sign is written as one.
  if (ticks / static_cast<float>(kTicksPerSecond) != step) return kOwnLineSign;
  return static_cast<char>(kFirstStepSign + static_cast<int>(ticks));
}
}  // namespace ReplayFormat
