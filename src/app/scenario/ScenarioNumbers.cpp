/*
 * Turns the words of scenario lines into numbers and truth values, and prints doubles for
 * messages. The int and float versions run the wider one first and then check the narrower range,
 * and out changes only on success.
 */
#include "app/scenario/ScenarioNumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ScenarioNumbers {
bool Whole(const std::string& word, long long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
  // word.
  errno = 0;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  out = v;
  return true;
}

bool Whole(const std::string& word, int& out) {
  long long v = 0;
  if (!Whole(word, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool Real(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool Real(const std::string& word, float& out) {
  double v = 0;
  // 1e39 is finite as a double but infinite as a float, so it is refused.
  if (!Real(word, v) || !std::isfinite(static_cast<float>(v))) return false;
  out = static_cast<float>(v);
  return true;
}

bool Truth(const std::string& word, bool& out) {
  if (word != "true" && word != "false") return false;
  out = word == "true";
  return true;
}

std::string Print(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace ScenarioNumbers
