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

// A network caps its full-screen ads: within the cap after one of them went on
// screen, a full-screen load of that network answers "No fill".
TEST(AdScriptTest, TheCapAnswersNoFillForFullScreenLoadsOfThatNetworkOnly) {
  AdScript::Reset();
  AdScript::Configure("main", {1.0f, 60.0f});
  AdScript::Configure("video", {1.0f, 120.0f});
  AdScript::FullScreenShown("main.interstitial", 100.0);
  struct Case {
    const char* format;
    double at;
    bool filled;
  } cases[] = {
      {"main.interstitial", 100.0, false},
      {"main.rewarded", 159.0, false},     // the cap is the network's, not the format's
      {"main.interstitial", 160.0, true},  // the cap is over
      {"main.banner", 120.0, true},        // banners are not capped
      {"second.interstitial", 120.0, true},
      {"video.default", 120.0, true},      // its own cap has not started
  };
  for (const Case& c : cases) {
    const AdOutcome o = AdScript::Answer(c.format, c.at);
    EXPECT_EQ(o.filled, c.filled) << c.format << " at " << c.at;
    EXPECT_EQ(o.message, c.filled ? "" : "No fill") << c.format;
  }
  AdScript::FullScreenShown("video.rewardedVideo", 200.0);
  EXPECT_FALSE(AdScript::Answer("video.default", 319.0).filled) << "every placement of the network";
  EXPECT_TRUE(AdScript::Answer("video.default", 320.0).filled);
  AdScript::Reset();
}

TEST(AdScriptTest, PinnedAnswersIgnoreTheCapAndTheNetworksRate) {
  AdScript::Reset();
  AdScript::Configure("second", {0.0f, 60.0f});
  AdScript::FullScreenShown("second.interstitial", 0.0);
  AdScript::Pin("second.interstitial", AdFill::Always);
  EXPECT_TRUE(AdScript::Answer("second.interstitial", 1.0).filled);
  AdScript::Pin("second.interstitial", AdFill::Fail, "Server unreachable");
  EXPECT_EQ(AdScript::Answer("second.interstitial", 1.0).message, "Server unreachable") << "not the cap's no fill";
  AdScript::Reset();
}

TEST(AdScriptTest, ANetworksFillRateReachesItsFormatsAskedForBeforeAndAfter) {
  AdScript::Reset(5);
  AdScript::For("main.banner");  // asked for before the network is set up
  AdScript::Configure("main", {0.0f, 0.0f});
  EXPECT_EQ(AdScript::For("main.banner").fillRate, 0.0f);
  EXPECT_EQ(AdScript::For("main.interstitial").fillRate, 0.0f);
  EXPECT_EQ(AdScript::For("video.default").fillRate, 1.0f) << "other networks keep theirs";
  EXPECT_FALSE(AdScript::Answer("main.interstitial").filled);
  AdScript::Reset();
  EXPECT_EQ(AdScript::For("main.banner").fillRate, 1.0f) << "a reset forgets the settings";
}
