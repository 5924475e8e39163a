// The device's date and time as the game reads it.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"

TEST(DateTimeParse, AcceptsOnlyWellFormedTimes) {
  struct Case {
    const char* text;
    bool ok;
    DateTime want;
  };
  // Seconds may be left out and then read as 0, but each other part needs its full count of
  // digits. Of the century years only those divisible by 400 are leap years, so 29 February exists
  // in 2000 and not in 1900.
  const Case cases[] = {
      {"2024-03-09 07:05", true, {2024, 3, 9, 7, 5, 0}},
      {"2024-12-31 23:59:59", true, {2024, 12, 31, 23, 59, 59}},
      {"2024-02-29 00:00", true, {2024, 2, 29, 0, 0, 0}},  // leap year
      {"2000-02-29 12:00", true, {2000, 2, 29, 12, 0, 0}},
      {"2023-02-29 12:00", false, {}},
      {"1900-02-29 12:00", false, {}},
      {"2024-04-31 10:00", false, {}},
      {"2024-13-01 10:00", false, {}},
      {"2024-00-10 10:00", false, {}},
      {"2024-01-00 10:00", false, {}},
      {"2024-01-01 24:00", false, {}},
      {"2024-01-01 10:60", false, {}},
      {"2024-01-01 10:00:60", false, {}},
      {"2024-01-01", false, {}},
      {"", false, {}},
      {"tomorrow", false, {}},
      {"2024-01-01T10:00", false, {}},
      {"2024-01-0110:00", false, {}},
      {"2024-01-01 10:00x", false, {}},
      {"2024-01-01 10:00 ", false, {}},
      {" 2024-01-01 10:00", false, {}},
      {"2024-01-01 10:00:00x", false, {}},
      {"2024-1-1 1:2", false, {}},
      {"2024-01-01 10:0", false, {}},
      {"2024-01-01 -1:00", false, {}},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> got = DateTime::Parse(c.text);
    // ASSERT ends the test at the first wrong verdict, which also keeps the comparison below from
    // dereferencing an empty optional.
    ASSERT_EQ(got.has_value(), c.ok) << "\"" << c.text << "\"";
    if (c.ok) {
      EXPECT_TRUE(*got == c.want) << c.text;
    }
  }
}

TEST(DateTimeParse, OrdersByDateThenTime) {
  // The earlier day has the later hour, so a comparison that looked at the time first would fail.
  EXPECT_LT(*DateTime::Parse("2024-01-01 23:59"), *DateTime::Parse("2024-01-02 00:00"));
  EXPECT_LT(*DateTime::Parse("2024-05-01 08:00:01"), *DateTime::Parse("2024-05-01 08:00:02"));
}

TEST(ClockNow, SetFixesTheTimeUntilTheSystemClockIsBack) {
  DateTime morning{2025, 6, 1, 6, 30, 0};
  Clock::Set(morning);
  EXPECT_TRUE(Clock::Now() == morning);
  // The second read shows that reading does not use up the set time.
  EXPECT_TRUE(Clock::Now() == morning);
  // The fixed time is shared by the whole program, so without this call it would stay in force for
  // tests that run later.
  Clock::UseSystem();
  DateTime now = Clock::Now();
  EXPECT_FALSE(now == morning);
  // Relies on the clock of the machine that runs the tests being set to 2024 or later.
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(DateTime::Parse("2000-01-01 00:00").value() < now);
}
