// The three banner slots: the main banner is requested once and then only
// shown and hidden; the second banner and the rectangle get a new view with
// a new ad at each show that follows a hide.
#include "ads/AdsFixture.h"

namespace {
enum class Op { Show, Hide, Show02, Hide02, ShowRect, HideRect, Initialize };

// One row of the table below: the settings made before the manager goes live, the operations in
// order, and what must be found once the ads have arrived.
struct SlotCase {
  const char* name;
  bool admobBanner;
  // A plain int, so that rows can also hold sizes outside the enum, such as 5 and -1.
  int bannerSize;
  std::vector<Op> ops;
  // What each slot holds at the end: "none", "hidden", "visible", and how
  // many views were created for the second banner and the rectangle.
  const char* main;
  const char* second;
  const char* rectangle;
  int secondViews;
  int rectangleViews;
};

// A view that exists but has no picture counts as "none", just like a missing view.
const char* State(const MainAds::BannerView* v) {
  if (!v || !v->picture()) return "none";
  return v->picture()->visible() ? "visible" : "hidden";
}

class BannerSlotTest : public AdsWorld, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(BannerSlotTest, ShowsHidesAndRequests) {
  const SlotCase& c = GetParam();
  AdManager* m = Manager({N::EMPTY});
  // The settings must be in place before Go, which runs the creation step: the first row has no
  // operations and still expects a visible main banner.
  m->admobBanner = c.admobBanner;
  m->admobBannerSize = static_cast<BannerSize>(c.bannerSize);
  Go(m);
  const AdMob& w = m->wrapper();
  std::vector<const MainAds::BannerView*> seen02, seenRect;
  // Records a view only when it differs from the last one recorded, and skips null. Show02 twice
  // therefore counts one view, while Show02, Hide02, Show02 counts two.
  auto note = [](std::vector<const MainAds::BannerView*>& seen, const MainAds::BannerView* v) {
    if (v && (seen.empty() || seen.back() != v)) seen.push_back(v);
  };
  for (Op op : c.ops) {
    // Fetched anew for each operation because the accessor runs initialize again, so every row
    // with operations also checks that this requests no extra views.
    AdManager* a = AdManager::Instance();
    switch (op) {
      case Op::Show: a->ShowBanner(); break;
      case Op::Hide: a->HideBanner(); break;
      case Op::Show02: a->ShowBanner02(); break;
      case Op::Hide02: a->HideBanner02(); break;
      case Op::ShowRect: a->ShowAdmobBannerRectangle(); break;
      case Op::HideRect: a->HideAdmobBannerRectangle(); break;
      case Op::Initialize: break;  // the accessor alone runs initialize again
    }
    // Noted after each operation, since a view replaced by a later one could not be counted at the
    // end.
    note(seen02, w.bannerView02.get());
    note(seenRect, w.bannerViewRectangle.get());
  }
  // The simulated networks answer after 1 second; 1.5 seconds are 90 frames, which leaves a
  // margin.
  Seconds(1.5f);  // the ads arrive
  EXPECT_STREQ(State(w.bannerView.get()), c.main);
  EXPECT_STREQ(State(w.bannerView02.get()), c.second);
  EXPECT_STREQ(State(w.bannerViewRectangle.get()), c.rectangle);
  EXPECT_EQ(static_cast<int>(seen02.size()), c.secondViews);
  EXPECT_EQ(static_cast<int>(seenRect.size()), c.rectangleViews);
}

using enum Op;
// The values follow the field order of SlotCase. In PausingTwiceKeepsTheFirstRectangle the
// rectangle is shown twice with no HideRect between, so one view is expected; the main banner was
// hidden each time and stays hidden. The names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Slots, BannerSlotTest,
    ::testing::Values(
        SlotCase{"MainBannerRequestedAtCreationShowsWhenItsAdArrives", true, 0, {}, "visible", "none", "none", 0, 0},
        SlotCase{"MainBannerHidesAndShowsAgain", true, 0, {Hide, Show}, "visible", "none", "none", 0, 0},
        SlotCase{"MainBannerHidden", true, 0, {Show, Hide, Initialize}, "hidden", "none", "none", 0, 0},
        SlotCase{"NoMainBannerWhenSwitchedOff", false, 0, {Show}, "none", "none", "none", 0, 0},
        SlotCase{"NoMainBannerForASizeOutsideZeroToFour", true, 5, {Show, Hide}, "none", "none", "none", 0, 0},
        SlotCase{"NegativeSizeNeither", true, -1, {Show}, "none", "none", "none", 0, 0},
        SlotCase{"SecondBannerTwiceWithoutHideRequestsOnce", true, 0, {Show02, Show02}, "visible", "visible", "none", 1, 0},
        SlotCase{"HideBeforeAnyShowChangesNothing", true, 0, {Hide02, HideRect}, "visible", "none", "none", 0, 0},
        SlotCase{"SecondBannerAfterAHideIsANewView", true, 0, {Show02, Hide02, Show02}, "visible", "visible", "none", 2, 0},
        SlotCase{"PausingTwiceKeepsTheFirstRectangle", true, 0, {Hide, ShowRect, Hide, ShowRect}, "hidden", "none", "visible", 0, 1},
        SlotCase{"RectangleAfterAHideIsANewView", true, 0, {ShowRect, HideRect, ShowRect}, "visible", "none", "visible", 0, 2},
        SlotCase{"HiddenRectangleStaysHidden", true, 0, {ShowRect, HideRect}, "visible", "none", "hidden", 0, 1}),
    [](const ::testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.name); });

TEST_F(AdsWorld, TheMainBannerIsRequestedOnceWithTheColourExtra) {
  AdManager* m = Manager({N::EMPTY});
  m->admobBanner = true;
  m->aSAdmobBannerID = "test-banner";
  Go(m);
  // Held to compare with later: the same address after three more shows means that the view was
  // not replaced.
  const MainAds::BannerView* first = m->wrapper().bannerView.get();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) AdManager::Instance()->ShowBanner();
  EXPECT_EQ(m->wrapper().bannerView.get(), first);
  // Checked as well as the address, since the same view could have been asked to load again.
  EXPECT_EQ(first->loadsAsked(), 1);
  EXPECT_EQ(first->adUnitId(), "test-banner");
  EXPECT_EQ(first->lastRequest().extras(), (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
  EXPECT_EQ(first->picture()->background, "9B30FF");
  // The test leaves the banner size at its default, for which 320 by 50 is expected.
  EXPECT_EQ(first->picture()->widthDp, 320);
  EXPECT_EQ(first->picture()->heightDp, 50);
  Seconds(1.5f);
  // The line is logged when the ad arrives, so the count is taken after the wait.
  EXPECT_EQ(Count("HandleAdLoaded event received."), 1);
}

// The view is loaded and hidden while the switch is still on; only then is the switch turned off,
// so ShowBanner meets a view it could have shown.
TEST_F(AdsWorld, ShowBannerWithTheSwitchOffLeavesAnExistingViewHidden) {
  AdManager* m = Manager({N::EMPTY});
  m->admobBanner = true;
  Go(m);
  Seconds(1.5f);
  m->HideBanner();
  m->admobBanner = false;
  m->ShowBanner();
  EXPECT_FALSE(m->wrapper().bannerView->picture()->shown);
}

TEST_F(AdsWorld, AFailedBannerLoadIsLoggedAndNotRetried) {
  // Pinned before Go, because the main banner is requested in the creation step and would
  // otherwise be filled.
  AdScript::Pin("main.banner", AdFill::Fail, "Network error");
  AdManager* m = Manager({N::EMPTY});
  m->admobBanner = true;
  Go(m);
  // Five times the usual answer time, so a retry after the failure would have time to show up in
  // loadsAsked.
  Seconds(5);
  EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message: Network error"), 1);
  EXPECT_EQ(m->wrapper().bannerView->loadsAsked(), 1);
}

// SizeOf is static, so the sizes are checked without a manager or any frames.
TEST_F(AdsWorld, BannerSizesAreTheNetworksStandardOnes) {
  EXPECT_EQ(AdMob::SizeOf(BannerSize::MediumRectangle).width, 300);
  EXPECT_EQ(AdMob::SizeOf(BannerSize::MediumRectangle).height, 250);
  EXPECT_EQ(AdMob::SizeOf(BannerSize::IABBanner).width, 468);
  EXPECT_EQ(AdMob::SizeOf(BannerSize::Leaderboard).height, 90);
  EXPECT_EQ(AdMob::SizeOf(BannerSize::SmartBanner).width, 0) << "the full screen width";
}
}  // namespace
