/*
 * Reads a level number or a range, checking each side of the first dash by itself.
 */
#include "app/autoplay/LevelRange.h"

#include <cctype>

#include "progress/Progress.h"

namespace {
bool Number(const std::string& s, int& out) {
  // Two characters at most, so stoi cannot overflow.
  if (s.empty() || s.size() > 2) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::stoi(s);
  return out >= 1 && out <= Progress::kLevelCount;  // level numbers count from 1
}
}  // namespace

bool ParseLevelRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!Number(text, first)) return false;
    last = first;
    return true;
  }
  // "3-" fails on its empty half, with first already set to 3.
  return Number(text.substr(0, dash), first) && Number(text.substr(dash + 1), last) && first <= last;
}
