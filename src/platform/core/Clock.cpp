/*
 * Gives the local date and time, either from the system or from a fixed value that stays in force
 * until UseSystem drops it. Parse turns text into a DateTime, checking the shape first, then the
 * digits, then the calendar ranges.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace {
std::optional<DateTime> fixedTime;

// Reads `count` digits at `pos`; false unless all of them are digits.
bool Digits(const std::string& t, size_t pos, size_t count, int& out) {
  out = 0;
  // Does no bounds check of its own; Parse settles the text's length before calling, and its reads
  // end within it.
  for (size_t i = pos; i < pos + count; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    out = out * 10 + (t[i] - '0');
  }
  return true;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  // Exactly "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS": nothing before or after.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
  if (text.size() == 19 && text[16] != ':') return std::nullopt;
  DateTime d;
  if (!Digits(text, 0, 4, d.year) || !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day) ||
      !Digits(text, 11, 2, d.hour) || !Digits(text, 14, 2, d.minute))
    return std::nullopt;
  if (text.size() == 19 && !Digits(text, 17, 2, d.second)) return std::nullopt;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.month < 1 || d.month > 12) return std::nullopt;
  // February 2024 gives 28 + 1 = 29 days; February 1900 stays at 28, as 1900 divides by 100 but
  // not by 400.
  int monthDays = days[d.month - 1] + (d.month == 2 && LeapYear(d.year) ? 1 : 0);
  // Hours, minutes and seconds need no lower bound, because Digits accepts no minus sign.
  if (d.day < 1 || d.day > monthDays || d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
  return d;
}

DateTime Clock::Now() {
  if (fixedTime) return *fixedTime;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::Set(const DateTime& fixed) { fixedTime = fixed; }
void Clock::UseSystem() { fixedTime.reset(); }
