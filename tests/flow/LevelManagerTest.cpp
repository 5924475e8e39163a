#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/LevelManager.h"
#include "platform/audio/AudioSource.h"

namespace {

class LevelManagerTest : public FlowTest {
 protected:
  void Build() {
    root = Make("LevelSelection");
    music = root->AddComponent<AudioSource>();
    manager = root->AddComponent<LevelManager>();
    GameObject* canvas = Make("Canvas");
    grid = Make("LevelPanel", canvas);
    loading = Make("LoadingPanel", canvas);
    loading->SetActive(false);
    manager->levelPanel.Set(grid);
    manager->loadingPanel.Set(loading);
    Live(canvas);
    Live(root);
  }

  GameObject* root = nullptr;
  GameObject* grid = nullptr;
  GameObject* loading = nullptr;
  AudioSource* music = nullptr;
  LevelManager* manager = nullptr;
};

struct GridAudio {
  int music, sound;
  bool muted, paused;
};
class LevelManagerAudioTest : public LevelManagerTest, public ::testing::WithParamInterface<GridAudio> {};

TEST_P(LevelManagerAudioTest, CreationAppliesTheStoredSwitches) {
  const GridAudio& a = GetParam();
  PlayerPrefs::SetInt("Music", a.music);
  PlayerPrefs::SetInt("Sound", a.sound);
  AudioListener::pause = !a.paused;  // whatever the last scene left
  Build();
  EXPECT_EQ(music->mute, a.muted);
  EXPECT_EQ(AudioListener::pause, a.paused);
}

INSTANTIATE_TEST_SUITE_P(Settings, LevelManagerAudioTest,
                         ::testing::Values(GridAudio{1, 1, false, false}, GridAudio{0, 1, true, false},
                                           GridAudio{1, 0, false, true}, GridAudio{0, 0, true, true}));

TEST_F(LevelManagerTest, AFreshStoreGetsMusicAndSoundOnHereToo) {
  // A game started straight into the grid plays as a first run through the menu would.
  AudioListener::pause = true;
  Build();
  EXPECT_FALSE(music->mute);
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
}

TEST_F(LevelManagerTest, StartHidesEveryBanner) {
  AdRecorder* ads = AddAds();
  Build();
  Frames(1);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner", "HideBanner02", "HideAdmobBannerRectangle"}));
}

TEST_F(LevelManagerTest, ChoosingALevelStoresItShowsLoadingThenAsksForAnAd) {
  AdRecorder* ads = AddAds();
  Build();
  Frames(1);
  ads->calls.clear();
  // At the ad request everything before it has happened.
  bool checked = false;
  ads->onShowSequence = [&] {
    checked = true;
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 7);
    EXPECT_FALSE(grid->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(Runtime::Get().loadPending());
  };
  manager->Level(7);
  EXPECT_TRUE(checked);
  EXPECT_EQ(ads->calls, std::vector<std::string>{"ShowSequence(0)"});
  EXPECT_TRUE(loads.empty()) << "the gameplay scene comes after this frame";
  Frames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
}

TEST_F(LevelManagerTest, ChoosingALevelWithoutAdsStillLoadsIt) {
  PlayerPrefs::SetInt("Level", 3);
  Build();
  manager->Level(0);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
  EXPECT_TRUE(loading->activeSelf());
  Frames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"GamePlay"});
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(LevelManagerTest, BackReturnsToTheMenuAndKeepsTheLevel) {
  PlayerPrefs::SetInt("Level", 5);
  Build();
  manager->BackBtn();
  Frames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
}

}  // namespace
