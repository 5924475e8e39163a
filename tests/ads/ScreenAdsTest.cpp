// Each call a screen makes goes through the accessor on its own, so each
// writes "initialize called..." once: opening the settings writes it four
// times. Without an ad manager every call is skipped.
#include <functional>

#include "ads/AdsFixture.h"
#include "ads/ScreenAds.h"

namespace {
class ScreenAdsTest : public AdsWorld {};

struct Moment {
  const char* name;
  std::function<void()> ask;
  int calls;
};
const Moment kMoments[] = {
    {"play view", ScreenAds::PlayView, 3},
    {"panel over it", ScreenAds::PanelOver, 4},
    {"level grid", ScreenAds::NoBanner, 3},
    {"leaving", ScreenAds::Leaving, 1},
};

TEST_F(ScreenAdsTest, EveryCallOfAMomentWritesTheInitializeLine) {
  Go(Manager({N::EMPTY}));
  for (const Moment& m : kMoments) {
    const int before = LogCount("initialize called...");
    m.ask();
    EXPECT_EQ(LogCount("initialize called..."), before + m.calls) << m.name;
  }
}

TEST_F(ScreenAdsTest, WithoutAnAdManagerEveryMomentIsSkipped) {
  for (const Moment& m : kMoments) m.ask();
  EXPECT_EQ(LogCount("initialize called..."), 0);
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(ScreenAdsTest, APanelSwapsTheMainBannerForTheRectangleAndThePlayViewSwapsBack) {
  AdManager* m = Manager({N::EMPTY});
  m->admobBanner = true;
  Go(m);
  Seconds(1.1f);
  const AdMob& w = m->wrapper();
  ASSERT_TRUE(w.bannerView && w.bannerView->picture()->visible());
  ScreenAds::PanelOver();
  Seconds(1.1f);
  EXPECT_FALSE(w.bannerView->picture()->visible());
  ASSERT_TRUE(w.bannerViewRectangle);
  EXPECT_TRUE(w.bannerViewRectangle->picture()->visible());
  ScreenAds::PlayView();
  EXPECT_TRUE(w.bannerView->picture()->visible());
  EXPECT_FALSE(w.bannerViewRectangle->picture()->visible());
  ScreenAds::NoBanner();
  EXPECT_FALSE(w.bannerView->picture()->visible());
  EXPECT_EQ(w.bannerView02, nullptr) << "no screen asks for the second banner";
}
}  // namespace
