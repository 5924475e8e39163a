#include "app/replay/ReplayFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ReplayFormat {
std::string ClockText(const DateTime& d) {
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return out;
}

std::string Number(float v) {
  char out[32];
#ifndef __EMSCRIPTEN__
  const auto [end, ec] = std::to_chars(out, out + sizeof out, v);
  if (ec != std::errc()) return "nan";  // not reached: 32 signs hold any float
  return std::string(out, end);
#else
  // The web build's library has no to_chars for floats: the fewest digits
  // that read back as the same float, as to_chars writes them.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(out, sizeof out, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(out, nullptr) == v) break;
  }
  return out;
#endif
}

char StepSign(float step) {
  const float ticks = std::round(step * static_cast<float>(kTicksPerSecond));
  if (!(ticks >= 0 && ticks <= static_cast<float>(kLongestSignedStep))) return kOwnLineSign;
  // Only a step that reads back exact from its sign is written as one.
  if (ticks / static_cast<float>(kTicksPerSecond) != step) return kOwnLineSign;
  return static_cast<char>(kFirstStepSign + static_cast<int>(ticks));
}
}  // namespace ReplayFormat
