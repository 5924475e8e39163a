/*
 * Runs ParseLevelRange over a table of texts and checks whether it takes a text and, if so, the
 * first and last level it gives. Levels count from 1, and a lone number such as "7" means the
 * range 7 to 7.
 */
#include <gtest/gtest.h>

#include "app/autoplay/LevelRange.h"

namespace {

struct RangeCase {
  const char* text;
  bool ok;
  int first, last;
};

class LevelRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LevelRangeTest, ReadsLevelNumbersAsTheGridShowsThem) {
  const RangeCase& c = GetParam();
  // Both start at -1, which no accepted case expects, so a success that leaves them unset fails.
  int first = -1, last = -1;
  EXPECT_EQ(ParseLevelRange(c.text, first, last), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelRangeTest,
                         ::testing::Values(RangeCase{"1-25", true, 1, 25}, RangeCase{"7", true, 7, 7},
                                           RangeCase{"3-3", true, 3, 3}, RangeCase{"0-3", false, 0, 0},
                                           RangeCase{"5-26", false, 0, 0}, RangeCase{"9-2", false, 0, 0},
                                           RangeCase{"", false, 0, 0}, RangeCase{"1-", false, 0, 0},
                                           RangeCase{"a-b", false, 0, 0}, RangeCase{"-4", false, 0, 0},
                                           RangeCase{"999999999999-1", false, 0, 0}));

}  // namespace
