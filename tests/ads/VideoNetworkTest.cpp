// The video network: started by the first UNITYADS turn only; placement
// videos report finished, skipped or failed to the callback handler.
#include "ads/AdsFixture.h"

namespace {
// Takes the video network from not started to a reported result. The first ShowUnityAds() turn
// only starts it, so tests that need a ready placement call Started() first, which spends that
// turn and waits. The result tests build on the same set-up, pin an answer for their placement and
// read the log after a frame.
class VideoNetworkTest : public AdsWorld {
 protected:
  AdManager* m = nullptr;
  void SetUp() override {
    AdsWorld::SetUp();
    m = Go(Manager({N::UNITYADS}));
    Seconds(3.5f);  // past the second network's first load and its log line
  }
  // Starts the network and waits for its placements.
  void Started() {
    m->ShowUnityAds();
    Seconds(1.1f);
  }
};

TEST_F(VideoNetworkTest, RewardedTurnsBeforeAnyVideoTurnFindNothing) {
  // This has to come before ShowUnityAds(), which would start the network and hide that a rewarded
  // turn does not.
  EXPECT_FALSE(m->ShowUnityRewardedVideo("rewardedVideo"));
  EXPECT_FALSE(VideoAds::isInitialized()) << "only ShowUnityAds starts the network";
  EXPECT_FALSE(m->ShowUnityAds()) << "started now, nothing ready yet";
  EXPECT_TRUE(VideoAds::isInitialized());
  EXPECT_EQ(VideoAds::gameId(), "test-game");
  Seconds(1.1f);
  EXPECT_TRUE(m->ShowUnityAds());
  EXPECT_EQ(AdScreen::ShownCount("video.default"), 1);
}

TEST_F(VideoNetworkTest, AnUnsupportedDeviceNeverStartsTheNetwork) {
  VideoAds::SetSupported(false);
  EXPECT_FALSE(m->ShowUnityAds());
  // Longer than the 1.1 s that is enough for a supported device.
  Seconds(2);
  EXPECT_FALSE(m->ShowUnityAds());
  EXPECT_FALSE(VideoAds::isInitialized());
}

struct ResultCase {
  const char* name;
  AdFill answer;
  float watched;  // seconds before the player closes it
  std::vector<std::string> lines;
};

class VideoResultTest : public VideoNetworkTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(VideoResultTest, ReportsTheResultOnTheMainThread) {
  const ResultCase& c = GetParam();
  // A placement pinned to Fail still becomes ready and its show returns true; the failure arrives
  // only as the result. One pinned to Never is refused at the turn.
  AdScript::Pin("video.rewardedVideo", c.answer, "Video could not play");
  Started();
  ASSERT_TRUE(m->ShowUnityRewardedVideo("rewardedVideo"));
  Mark();
  Seconds(c.watched);
  AdScreen::Close();
  EXPECT_TRUE(Lines().empty()) << "results come from the frame, not from the close";
  Frames(1);
  EXPECT_EQ(Lines(), c.lines);
}

// The first two cases differ only in the time watched: closing after 16 s counts as finished,
// after 3 s as skipped.
INSTANTIATE_TEST_SUITE_P(
    Results, VideoResultTest,
    ::testing::Values(ResultCase{"Finished", AdFill::Always, 16, {"Ad Finished. Rewarding player..."}},
                      ResultCase{"Skipped", AdFill::Always, 3, {"Ad skipped. Son, I am dissapointed in you"}},
                      ResultCase{"Failed", AdFill::Fail, 0, {"I swear this has never happened to me before"}}),
    [](const ::testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });

TEST_F(VideoNetworkTest, AnEmptyZoneIsTheDefaultPlacement) {
  AdScript::Pin("video.rewardedVideo", AdFill::Never);
  Started();
  EXPECT_FALSE(m->ShowUnityRewardedVideo("rewardedVideo"));
  // The pin holds back only "rewardedVideo", so the default placement is still ready.
  EXPECT_TRUE(m->ShowUnityRewardedVideo(""));
  EXPECT_EQ(AdScreen::ShownCount("video.default"), 1);
}

TEST_F(VideoNetworkTest, APlacementIsReadyAgainAfterItsVideoClosed) {
  Started();
  ASSERT_TRUE(m->ShowUnityAds());
  EXPECT_FALSE(m->ShowUnityAds()) << "on screen";
  AdScreen::Close();
  // Closing does not make the placement ready at once; it needs loading time again.
  Seconds(1.1f);
  EXPECT_TRUE(m->ShowUnityAds());
}
}  // namespace
