// How the simulated networks answer: a fill rate drawn from a seeded source
// (the same seed, the same answers), or answers pinned by a test.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/AdScript.h"

namespace {
std::vector<bool> Draw(int n) {
  std::vector<bool> out;
  for (int i = 0; i < n; ++i) out.push_back(AdScript::Answer("main.banner").filled);
  return out;
}

TEST(AdScriptTest, TheFillRateDecidesHowManyAnswersHaveAnAd) {
  struct Case {
    float rate;
    int low, high;  // filled answers out of 1000
  } cases[] = {{1.0f, 1000, 1000}, {0.0f, 0, 0}, {0.5f, 430, 570}, {0.9f, 860, 940}};
  for (const Case& c : cases) {
    AdScript::Reset(7);
    AdScript::For("main.banner").fillRate = c.rate;
    auto answers = Draw(1000);
    const int filled = static_cast<int>(std::count(answers.begin(), answers.end(), true));
    EXPECT_GE(filled, c.low) << c.rate;
    EXPECT_LE(filled, c.high) << c.rate;
  }
  AdScript::Reset();
}

TEST(AdScriptTest, TheSameSeedGivesTheSameAnswers) {
  AdScript::Reset(3);
  AdScript::For("main.banner").fillRate = 0.5f;
  auto first = Draw(200);
  AdScript::Reset(3);
  AdScript::For("main.banner").fillRate = 0.5f;
  EXPECT_EQ(Draw(200), first);
  AdScript::Reset();
}

TEST(AdScriptTest, PinnedAnswersOverrideTheRateWithTheirMessage) {
  AdScript::Reset();
  AdScript::Pin("main.banner", AdFill::Never);
  AdOutcome none = AdScript::Answer("main.banner");
  EXPECT_FALSE(none.filled);
  EXPECT_EQ(none.message, "No fill");
  AdScript::Pin("main.banner", AdFill::Fail, "Network error");
  EXPECT_EQ(AdScript::Answer("main.banner").message, "Network error");
  AdScript::For("main.banner").fillRate = 0;
  AdScript::Pin("main.banner", AdFill::Always);
  EXPECT_TRUE(AdScript::Answer("main.banner").filled);
  EXPECT_TRUE(AdScript::Answer("second.interstitial").filled) << "other formats keep the default";
  AdScript::Reset();
}
}  // namespace
