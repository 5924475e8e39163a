// The second network's interstitial: first load 2 s of game time after the
// start step, a reload 5 s of game time after each show, a new load when a
// turn finds nothing loaded.
#include "ads/AdsFixture.h"

namespace {
// Follows the interstitial of one ad manager from its delayed first load to show, close, loss of
// the screen and failure. SetUp() runs the start step, so the times in each test count from there.
// A new load puts another object behind fbInterstitial(), and the tests spot loads by comparing
// that pointer or the live object count with an earlier value.
class SecondNetworkTest : public AdsWorld {
 protected:
  AdManager* m = nullptr;
  void SetUp() override {
    AdsWorld::SetUp();
    m = Go(Manager({N::FACEBOOKINTERSTITIAL}));
  }
  int objects() const { return SecondAds::liveCount(); }
};

TEST_F(SecondNetworkTest, FirstLoadWaitsForTwoSecondsOfGameTime) {
  // Seconds() still runs frames, but no game time passes in them, so the 2 s wait does not move.
  Time::timeScale = 0;
  Seconds(5);
  EXPECT_EQ(m->fbInterstitial(), nullptr) << "game time held";
  Time::timeScale = 1;
  Seconds(2.1f);
  ASSERT_NE(m->fbInterstitial(), nullptr);
  EXPECT_EQ(m->fbInterstitial()->placementId(), "test-placement");
  EXPECT_TRUE(m->fbInterstitial()->registered());
  Seconds(1.1f);
  EXPECT_TRUE(Logged("Interstitial ad loaded."));
  EXPECT_TRUE(m->fbLoaded());
}

TEST_F(SecondNetworkTest, ATurnBeforeTheFirstLoadFinishedStartsAnotherLoad) {
  // The load starts at 2 s and is answered about 1 s later, so 2.5 s falls between the two.
  Seconds(2.5f);  // loading
  const SecondAds::Interstitial* loading = m->fbInterstitial();
  EXPECT_FALSE(m->ShowFbInterstitial());
  EXPECT_NE(m->fbInterstitial(), loading);
  EXPECT_FALSE(loading->disposed()) << "the earlier object is not disposed by the load";
}

TEST_F(SecondNetworkTest, TwoTurnsAfterALoadShowThenLoadAgain) {
  // 2 s of waiting and about 1 s of loading, with half a second to spare.
  Seconds(3.5f);
  ASSERT_TRUE(m->fbLoaded());
  EXPECT_TRUE(m->ShowFbInterstitial());
  EXPECT_EQ(AdScreen::ShownCount("second.interstitial"), 1);
  const SecondAds::Interstitial* shown = m->fbInterstitial();
  // The show used up the loaded ad, though its object stays in place until this turn replaces it.
  EXPECT_FALSE(m->ShowFbInterstitial());
  EXPECT_NE(m->fbInterstitial(), shown) << "the second turn started a new load";
}

TEST_F(SecondNetworkTest, TheReloadAfterAShowFromThePauseWaitsForGameTime) {
  Seconds(3.5f);
  ASSERT_TRUE(m->ShowFbInterstitial());
  Time::timeScale = 0;  // the pause screen
  const int before = objects();
  Seconds(10);
  EXPECT_EQ(objects(), before);
  Time::timeScale = 1;
  // The 10 s spent in the pause count for nothing, so the full 5 s reload wait still has to pass.
  Seconds(5.1f);
  EXPECT_EQ(objects(), before + 1);
}

TEST_F(SecondNetworkTest, ClosingLogsAndDisposesTheAd) {
  Seconds(3.5f);
  ASSERT_TRUE(m->ShowFbInterstitial());
  const SecondAds::Interstitial* shown = m->fbInterstitial();
  // Lets the impression be logged before the mark, which keeps it out of the lines compared below.
  Frames(1);
  EXPECT_TRUE(Logged("Interstitial ad logged impression."));
  Mark();
  AdScreen::Close();
  Frames(1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial ad did close."});
  EXPECT_TRUE(shown->disposed());
}

TEST_F(SecondNetworkTest, AnAdScreenGoneWithoutACloseTellsTheGameToResume) {
  Seconds(3.5f);
  ASSERT_TRUE(m->ShowFbInterstitial());
  Frames(1);
  Mark();
  // Takes the ad away without a close, so the handler for a destroyed screen runs instead of the
  // closing one.
  AdScreen::Drop();
  Frames(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial activity destroyed without being closed first.",
                                               "Game should resume."}));
}

TEST_F(SecondNetworkTest, AFailedLoadIsLoggedAndStaysFailedUntilATurn) {
  // The first load has not started yet at this point, so it is the one that fails.
  AdScript::Pin("second.interstitial", AdFill::Fail, "Server unreachable");
  Seconds(3.5f);
  EXPECT_TRUE(Logged("Interstitial ad failed to load with error: Server unreachable"));
  const int before = objects();
  Seconds(10);
  EXPECT_EQ(objects(), before) << "no retry of its own";
  EXPECT_FALSE(m->ShowFbInterstitial());
  EXPECT_EQ(objects(), before + 1);
}
}  // namespace
