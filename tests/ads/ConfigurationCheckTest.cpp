// A designer's mistakes in the ad manager's configuration are listed by the
// content check with file and JSON path; at run time the ad manager behaves
// as its rules say.
#include <algorithm>

#include "platform/content/ContentCheck.h"
#include "platform/content/SceneLoader.h"
#include "support/TempContent.h"
#include "ads/AdManager.h"

namespace {
// Check writes a whole Splash scene around one component and returns the text of each issue that
// the content check finds, so the tests see the messages a designer would get.
class ConfigurationCheckTest : public TempContentWorld {
 protected:
  ConfigurationCheckTest() : TempContentWorld("adcheck") {}
  std::vector<std::string> Check(const std::string& component) {
    // Title stands first so that Ads is object 1; the expected paths start with
    // /objects/1/components/0 for that reason.
    Write("scenes/Splash.json", R"({"objects": [ {"name": "Title"}, {"name": "Ads", "components": [ )" + component +
                                    " ]} ]}");
    std::vector<std::string> out;
    for (const ContentIssue& i : ContentCheck::Run()) out.push_back(i.Text());
    return out;
  }
};

// Shared by the clean check and the loading test at the end. One network is given by number among
// names, so both ways of writing an entry are covered.
constexpr const char* kGood = R"({"type": "AdManager", "Day": 1, "Month": 12, "Year": 2026,
  "adSequences": [ {"adSequence": ["ADMOBINTERSTITIAL", 2, "FACEBOOKINTERSTITIAL"], "failOver": "UNITYADS", "skipFirst": true} ],
  "admobBanner": true, "admobBannerSize": 4, "admobBannerPosition": "Bottom"})";

TEST_F(ConfigurationCheckTest, AGoodConfigurationHasNoProblems) { EXPECT_EQ(Check(kGood), std::vector<std::string>{}); }

// Five mistakes in one component: April has no day 31, two network names are misspelt, the second
// sequence is empty, and the banner size is one past the last. All must be listed, so the check
// may not stop at the first.
TEST_F(ConfigurationCheckTest, EachMistakeIsNamedWithItsPath) {
  auto issues = Check(R"({"type": "AdManager", "Day": 31, "Month": 4, "Year": 2026,
    "adSequences": [ {"adSequence": ["ADMOBINTERSTITIAL", "UNITYAD"], "failOver": "FACEBOK"}, {"adSequence": []} ],
    "admobBannerSize": 5})");
  const std::string at = "content/scenes/Splash.json: /objects/1/components/0";
  // Compared as a whole list, so the order, the wording and the absence of further issues all
  // count. The date problem is expected at Year, although the day is what doesn't fit.
  std::vector<std::string> want = {
      at + "/Year: the release date Year 2026, Month 4, Day 31 is not a calendar date: the marketing icons would "
           "show from the first day",
      at + "/adSequences/0/adSequence/1: unknown ad network name (known: " + AdNetworks::AllNames() + ")",
      at + "/adSequences/0/failOver: unknown ad network name (known: " + AdNetworks::AllNames() + ")",
      at + "/adSequences/1/adSequence: empty ad sequence: a request on it would show nothing",
      at + "/admobBannerSize: banner size 5 is none of 0 to 4 (Banner, MediumRectangle, IABBanner, Leaderboard, "
           "SmartBanner): no main banner would be requested"};
  EXPECT_EQ(issues, want);
}

// Numbers are checked as strictly as names: one that no network has, or one
// that no 32-bit number is, is reported at its own entry.
TEST_F(ConfigurationCheckTest, NumbersOfNoNetworkAreNamed) {
  // The entry is text pasted into the JSON, which lets a case hold numbers that no int could
  // carry.
  struct Case {
    const char* entry;
    const char* says;
  };
  // The first four fit in 32 bits but belong to no network. The last three don't fit: one past the
  // largest signed 32-bit value, the largest unsigned 64-bit value and the smallest signed 64-bit
  // value.
  const Case cases[] = {
      {"99", "ad network number 99 is no network"},
      {"-5", "ad network number -5 is no network"},
      {"42", "ad network number 42 is no network"},
      {"6", "ad network number 6 is no network"},
      {"2147483648", "integer out of range"},
      {"18446744073709551615", "integer out of range"},
      {"-9223372036854775808", "integer out of range"},
  };
  for (const Case& c : cases) {
    auto issues = Check(std::string(R"({"type": "AdManager", "Day": 1, "Month": 1, "Year": 2027,
      "adSequences": [ {"adSequence": ["ADMOBINTERSTITIAL", )") + c.entry + R"(], "failOver": -1} ]})");
    // Guards the reads of issues[0] below. A failure here ends the test, so the remaining cases
    // are not tried; the entry is printed to tell which case it was.
    ASSERT_FALSE(issues.empty()) << c.entry;
    // Only the first issue is looked at, and only for parts of its text; the exact path below
    // adSequences is left open.
    EXPECT_NE(issues[0].find("/objects/1/components/0/adSequences"), std::string::npos) << issues[0];
    EXPECT_NE(issues[0].find(c.says), std::string::npos) << c.entry << ": " << issues[0];
  }
}

TEST_F(ConfigurationCheckTest, NoSequenceAtAllIsAProblem) {
  auto issues = Check(R"({"type": "AdManager", "Day": 1, "Month": 1, "Year": 2027})");
  // The date is a real one, so the missing sequence must be the only issue. The size is asserted
  // first because the next line reads issues[0].
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0], "content/scenes/Splash.json: /objects/1/components/0/adSequences: no ad sequence: the screens "
                       "ask for sequence 0, so no full-screen ad would ever show");
}

TEST_F(ConfigurationCheckTest, ValuesOfTheWrongKindAreNamedToo) {
  auto issues = Check(R"({"type": "AdManager", "Day": 1, "Month": 1, "Year": 2027,
    "adSequences": [ {"adSequence": [true], "skipFirst": 3} ], "admobBannerPosition": "Middle"})");
  // Searches every issue for a fragment, so these expectations depend neither on order nor on how
  // many other issues are reported.
  auto has = [&](const std::string& part) {
    return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) { return i.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("/objects/1/components/0/adSequences: entry 0: adSequence: entry 0: expected an ad network"));
  EXPECT_TRUE(has("/objects/1/components/0/admobBannerPosition: expected a banner position"));
}

TEST_F(ConfigurationCheckTest, TheSplashSceneReadsIntoTheAdManager) {
  // Goes through the scene loader instead of the check, to show that the accepted configuration
  // also arrives in the fields. Ads is the only object here and is found by its path.
  Write("scenes/Splash.json", std::string(R"({"objects": [ {"name": "Ads", "components": [ )") + kGood + " ]} ]}");
  ContentIssues issues(false);
  auto scene = SceneLoader::Build("Splash", issues);
  // Stops the test before the scene is used below, should the build have failed.
  ASSERT_TRUE(scene);
  ASSERT_TRUE(issues.empty());
  AdManager* m = scene->FindByPath("/Ads")->GetComponent<AdManager>();
  ASSERT_EQ(m->adSequences.Length(), 1);
  const AdSequence& s = m->adSequences[0];
  // The entry written as the number 2 must arrive as UNITYADS, in its place between the two named
  // ones.
  EXPECT_EQ(s.adSequence.items(), (std::vector<AdNetwork>{AdNetwork::ADMOBINTERSTITIAL, AdNetwork::UNITYADS,
                                                         AdNetwork::FACEBOOKINTERSTITIAL}));
  EXPECT_EQ(s.failOver, AdNetwork::UNITYADS);
  EXPECT_TRUE(s.skipFirst);
  // Written as 4 in the JSON, the last of the sizes 0 to 4.
  EXPECT_EQ(m->admobBannerSize, BannerSize::SmartBanner);
}
}  // namespace
