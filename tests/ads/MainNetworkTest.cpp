// The main network's interstitial (first request at its first turn, shown
// once, re-requested at its close, given up after 21 load failures) and its
// rewarded video.
#include "ads/AdsFixture.h"
#include "platform/ads/EventHandOver.h"

namespace {
// Takes the interstitial and the rewarded video through request, load, show and close, with
// AdScript deciding how a load is answered. Turn() marks the log before it asks, so Lines() and
// Count() then cover that turn and what follows it. Answers need simulated time and handlers run
// in a frame, so the tests let one or both pass before they check the log or the wrapper's state.
class MainNetworkTest : public AdsWorld {
 protected:
  AdManager* Interstitials() { return Go(Manager({N::ADMOBINTERSTITIAL})); }
  bool Turn() {
    Mark();
    return AdManager::Instance()->ShowAdmobInterstitial();
  }
};

TEST_F(MainNetworkTest, FirstTurnRequestsAndIsNotReadyThenTheLoadedOneShowsOnce) {
  AdManager* m = Interstitials();
  EXPECT_EQ(m->wrapper().currentInterstitial(), nullptr) << "nothing requested before the first turn";
  EXPECT_FALSE(Turn());
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial is not ready yet."});
  ASSERT_NE(m->wrapper().currentInterstitial(), nullptr);
  EXPECT_EQ(m->wrapper().currentInterstitial()->lastRequest().extras().at("color_bg"), "9B30FF");
  // A turn during loading returns the same answer and the same line as the turn that made the
  // request.
  EXPECT_FALSE(Turn()) << "still loading";
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial is not ready yet."});
  Seconds(1.1f);
  EXPECT_EQ(Count("HandleInterstitialLoaded event received."), 1);
  EXPECT_TRUE(Turn());
  EXPECT_EQ(AdScreen::ShownCount("main.interstitial"), 1);
  // The log line tells the two refusals apart: "not ready yet" while a request is loading,
  // "already showed" once the ad has been used.
  EXPECT_FALSE(Turn()) << "on screen";
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial already showed"});
  Frames(1);
  EXPECT_EQ(Count("HandleInterstitialOpened event received"), 1);
}

TEST_F(MainNetworkTest, ClosingLogsClosingThenClosedAndRequestsANewOne) {
  AdManager* m = Interstitials();
  Turn();
  Seconds(1.1f);
  ASSERT_TRUE(Turn());
  // Kept for its address only, to see below that the close put another object in its place.
  const MainAds::Interstitial* shown = m->wrapper().currentInterstitial();
  Frames(1);  // its opening event
  Mark();
  ASSERT_TRUE(AdScreen::Close());
  EXPECT_FALSE(Turn()) << "the close has not been handed over yet";
  Frames(1);
  // Turn() set a new mark after the close, so the list starts with that turn's own line. The two
  // close lines follow because they are written in the frame, not inside Close().
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial already showed", "HandleInterstitialClosing event received",
                                               "HandleInterstitialClosed event received"}));
  EXPECT_NE(m->wrapper().currentInterstitial(), shown) << "a new interstitial was requested";
  // The request made at the close is still loading, so this turn is refused with the other line.
  EXPECT_FALSE(Turn());
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial is not ready yet."});
  Seconds(1.1f);
  EXPECT_TRUE(Turn());
  EXPECT_EQ(AdScreen::ShownCount("main.interstitial"), 2);
}

TEST_F(MainNetworkTest, TwentyFailuresAreRequestedAgainAtOnceTheTwentyFirstStopsTheInterstitial) {
  AdScript::Pin("main.interstitial", AdFill::Fail, "Network error");
  AdScript::For("main.interstitial").latency = 0.25f;
  AdManager* m = Interstitials();
  Turn();
  Mark();
  const std::string failed = "HandleInterstitialFailedToLoad event received with message: Network error";
  Seconds(10);  // the first load and 20 re-requests, a quarter second each
  // One first load and 20 re-requests give 21 failures. At 0.25 s each they take about 5.25 s, so
  // the 10 s run leaves time for more if the requests did not stop.
  EXPECT_EQ(Count(failed), 21);
  EXPECT_EQ(Count(MainAds::AdEventArgs::kTextForm), 21);
  EXPECT_EQ(m->wrapper().failedCount(), 21);
  EXPECT_TRUE(m->wrapper().stopped());
  AdScript::Pin("main.interstitial", AdFill::Always);
  Seconds(5);
  EXPECT_EQ(Count(failed), 21) << "nothing requests it again";
  // Loads would now be filled and 5 s have passed, so a request made since then would have loaded;
  // the refusal shows there was none. A stopped interstitial writes the same line as one already
  // shown.
  EXPECT_FALSE(Turn());
  EXPECT_EQ(Lines(), std::vector<std::string>{"Interstitial already showed"});
}

// Runs frames until the wrapper has seen `failures` load failures.
void FramesUntilFailures(AdsWorld& w, const AdManager& m, int failures) {
  // Going frame by frame stops the run as soon as the count is reached. The limit of 6000 frames,
  // 100 s at 60 a second, ends the loop if it never is, and the caller's checks then fail.
  for (int i = 0; i < 6000 && m.wrapper().failedCount() < failures; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  (void)w;
}

TEST_F(MainNetworkTest, TheTwentiethFailureStillRequestsAgain) {
  AdScript::Pin("main.interstitial", AdFill::Fail, "Network error");
  AdScript::For("main.interstitial").latency = 0.25f;
  AdManager* m = Interstitials();
  Turn();
  FramesUntilFailures(*this, *m, 20);
  EXPECT_EQ(m->wrapper().failedCount(), 20);
  EXPECT_FALSE(m->wrapper().stopped());
  AdScript::Pin("main.interstitial", AdFill::Always);
  // Twice the 0.25 s latency, enough for the request that follows the twentieth failure to be
  // answered.
  Seconds(0.5f);
  EXPECT_TRUE(Turn()) << "the 21st request loaded";
}

TEST_F(MainNetworkTest, FailuresAreNotForgottenAfterASuccess) {
  AdScript::Pin("main.interstitial", AdFill::Fail, "Timeout");
  AdScript::For("main.interstitial").latency = 0.25f;
  AdManager* m = Interstitials();
  Turn();
  FramesUntilFailures(*this, *m, 10);
  AdScript::Pin("main.interstitial", AdFill::Always);
  Seconds(0.5f);
  ASSERT_TRUE(Turn());
  AdScreen::Close();
  // The close is handled in this frame, and its handler makes the request that starts the second
  // run of failures.
  Frames(1);
  AdScript::Pin("main.interstitial", AdFill::Fail, "Timeout");
  Seconds(10);
  // Ten failures before the shown ad and eleven after it make 21; the successful load in between
  // does not set the count back.
  EXPECT_EQ(m->wrapper().failedCount(), 21);
  EXPECT_TRUE(m->wrapper().stopped());
}

TEST_F(MainNetworkTest, RewardedVideoLoadsFromTheStartShowsRewardsAndLoadsAgainWhenClosed) {
  AdManager* m = Go(Manager({N::ADMOBREWARDEDVIDEO}));
  MainAds::RewardedVideo& video = MainAds::RewardedVideo::Instance();
  // Unlike the interstitial, the rewarded video needs no turn for its first request.
  EXPECT_EQ(video.loadsAsked(), 1) << "requested in the start step";
  EXPECT_EQ(video.adUnitId(), "test-rewarded");
  EXPECT_TRUE(video.lastRequest().extras().empty()) << "no extra on a rewarded request";
  EXPECT_FALSE(m->ShowAdmobRewardedVideo()) << "still loading";
  EXPECT_EQ(video.loadsAsked(), 2) << "a turn that finds nothing loaded asks again";
  Seconds(1.1f);
  ASSERT_TRUE(m->ShowAdmobRewardedVideo());
  EXPECT_EQ(AdScreen::ShownCount("main.rewarded"), 1);
  Seconds(16);  // watched to the end
  AdScreen::Close();
  Frames(1);
  // One load from the start step, one from the turn that found nothing and one from the close make
  // three; the successful show asked for none.
  EXPECT_EQ(video.loadsAsked(), 3) << "closing asks for the next one";
}

TEST_F(MainNetworkTest, TheNetworksEventsAreHandledOnTheMainThreadBeforeTheFramesSteps) {
  Interstitials();
  Turn();
  // The answer is raised on the network's thread during the frame's start;
  // by the time any game step runs, the handler has run here.
  Seconds(1.0f);
  Frames(1);
  EXPECT_EQ(Count("HandleInterstitialLoaded event received."), 1);
  // An empty queue means that no event is left waiting for a later frame.
  EXPECT_EQ(AdSimulation::HandOver().pending(), 0u);
}
}  // namespace
