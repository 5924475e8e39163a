#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace {
std::optional<DateTime> fixedTime;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  DateTime d;
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour,
                      &d.minute, &d.second, &tail);
  if (n != 5 && n != 6) return std::nullopt;
  if (n == 5) d.second = 0;
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days[d.month - 1] || d.hour < 0 ||
      d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
    return std::nullopt;
  return d;
}

DateTime Clock::Now() {
  if (fixedTime) return *fixedTime;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::Set(const DateTime& fixed) { fixedTime = fixed; }
void Clock::UseSystem() { fixedTime.reset(); }
