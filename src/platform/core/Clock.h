#pragma once
// The device's local date and time, settable for tests and scenarios.
#include <optional>
#include <string>

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  auto operator<=>(const DateTime&) const = default;
  // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"; nullopt when malformed.
  static std::optional<DateTime> Parse(const std::string& text);
};

class Clock {
 public:
  static DateTime Now();
  static void Set(const DateTime& fixed);  // Now() returns this from now on
  static void UseSystem();
};
