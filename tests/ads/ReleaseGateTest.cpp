// The release-date gate opens at local midnight at the start of the
// configured day, and the marketing icons follow it when their screen starts.
#include "ads/AdsFixture.h"
#include "ads/MarketingIconScript.h"

namespace {
// Sets a release date on an ad manager, moves the test clock around it and checks the answer of
// ShowAdsForTimeCheck(). The manager takes its date in the start step, so the date fields are
// filled before that, while the clock is compared at each call and can be set later. The icons ask
// once, in their own start step, and keep that answer.
struct GateCase {
  const char* name;
  int day, month, year;
  DateTime now;
  bool open;
  bool dateError;  // the start step logs that the date is no date
};

class ReleaseGateTest : public AdsWorld, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ReleaseGateTest, OpensFromMidnightOfTheReleaseDay) {
  const GateCase& c = GetParam();
  AdManager* m = Manager({N::EMPTY});
  m->Day = c.day;
  m->Month = c.month;
  m->Year = c.year;
  Go(m);
  Clock::Set(c.now);
  EXPECT_EQ(m->ShowAdsForTimeCheck(), c.open);
  // The bad date is reported by the start step, so the line is there whether or not the gate is
  // asked.
  EXPECT_EQ(LoggedContaining("is not a calendar date"), c.dateError);
}

// The gate is shut at 23:59:59 on 23 December 2026 and open one second later, so the release
// moment itself counts as open. In the last three cases the clock stands in 2020, years before the
// configured year, yet the gate is open: an impossible date is not rolled over to a later real
// one.
INSTANTIATE_TEST_SUITE_P(
    Dates, ReleaseGateTest,
    ::testing::Values(GateCase{"TheMinuteBeforeMidnight", 24, 12, 2026, {2026, 12, 23, 23, 59, 59}, false, false},
                      GateCase{"MidnightOfTheReleaseDay", 24, 12, 2026, {2026, 12, 24, 0, 0, 0}, true, false},
                      GateCase{"YearsLater", 24, 12, 2026, {2031, 1, 1, 0, 0, 0}, true, false},
                      GateCase{"AYearBefore", 24, 12, 2026, {2025, 12, 24, 12, 0, 0}, false, false},
                      GateCase{"LeapDay", 29, 2, 2028, {2028, 2, 29, 0, 0, 0}, true, false},
                      GateCase{"AllLeftAtZeroIsNoDateAndTheGateStaysOpen", 0, 0, 0, {2026, 1, 1, 0, 0, 0}, true, true},
                      GateCase{"TheThirtiethOfFebruary", 30, 2, 2027, {2020, 1, 1, 0, 0, 0}, true, true},
                      GateCase{"FebruaryTwentyNinthOfACommonYear", 29, 2, 2027, {2020, 1, 1, 0, 0, 0}, true, true},
                      GateCase{"MonthThirteen", 1, 13, 2027, {2020, 1, 1, 0, 0, 0}, true, true}),
    [](const ::testing::TestParamInfo<GateCase>& i) { return std::string(i.param.name); });

TEST_F(AdsWorld, BeforeTheStartStepTheGateIsOpen) {
  AdManager* m = Manager({N::EMPTY});
  m->Day = 1;
  m->Month = 1;
  m->Year = 2099;
  Live(&m->gameObject());  // created, not started
  EXPECT_TRUE(AdManager::Instance()->ShowAdsForTimeCheck());
  Frames(1);
  EXPECT_FALSE(AdManager::Instance()->ShowAdsForTimeCheck());
}

// The icons of a screen, decided when the screen starts.
class IconsTest : public AdsWorld {
 protected:
  // The icons are listed before the screen goes live, but they are decided only in the next frame,
  // when its start step runs.
  MarketingIconScript* Screen() {
    GameObject* g = TestWorld::Make("Icons");
    auto* icons = g->AddComponent<MarketingIconScript>();
    for (const char* name : {"MoreGames", "RateUs"}) {
      GameObject* icon = TestWorld::Make(name, g);
      icons->marketingICONS.Add(icon);
    }
    Live(g);
    return icons;
  }
  bool AllShown(MarketingIconScript* s, bool shown) {
    // With shown false this asks that every icon is hidden, not merely that some are. An empty
    // list passes either way.
    for (auto& icon : s->marketingICONS)
      if (icon->activeSelf() != shown) return false;
    return true;
  }
};

TEST_F(IconsTest, HiddenTheDayBeforeShownFromMidnight) {
  AdManager* m = Manager({N::EMPTY});
  // Month and Year stay as Manager() set them; the clock times below rely on their being December
  // 2026.
  m->Day = 24;
  Go(m);
  Clock::Set({2026, 12, 23, 23, 59, 0});
  MarketingIconScript* before = Screen();
  Frames(1);
  EXPECT_TRUE(AllShown(before, false));
  Clock::Set({2026, 12, 24, 0, 0, 0});
  Frames(1);
  EXPECT_TRUE(AllShown(before, false)) << "decided once, when the screen started";
  MarketingIconScript* after = Screen();
  Frames(1);
  EXPECT_TRUE(AllShown(after, true));
}

TEST_F(IconsTest, WithoutAnAdManagerTheIconsStayHidden) {
  MarketingIconScript* s = Screen();
  // Made visible by hand first, so that finding them hidden proves the start step did it.
  for (auto& icon : s->marketingICONS) icon->SetActive(true);
  Frames(1);
  EXPECT_TRUE(AllShown(s, false));
}
}  // namespace
