#include <gtest/gtest.h>

#include <optional>

#include "flow/FlowFixture.h"
#include "flow/MenuManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace {

// The menu as the scene lays it out: the controller with its music on one
// object, the menu panel showing, settings and quit panels hidden, both
// off-buttons showing.
class MenuTest : public FlowTest {
 protected:
  void Build(bool withMusic = true) {
    root = Make("Menu");
    if (withMusic) music = root->AddComponent<AudioSource>();
    menu = root->AddComponent<MenuManager>();
    GameObject* canvas = Make("Canvas");
    menuPanel = Make("MenuPanel", canvas);
    settingPanel = Make("SettingPanel", canvas);
    exitPanel = Make("ExitPanel", canvas);
    settingPanel->SetActive(false);
    exitPanel->SetActive(false);
    musicOff = Make("MusicOffBtn", settingPanel)->AddComponent<Button>();
    soundOff = Make("SoundOffBtn", settingPanel)->AddComponent<Button>();
    menu->menuPanel.Set(menuPanel);
    menu->settingPanel.Set(settingPanel);
    menu->exitPanel.Set(exitPanel);
    menu->musicOffBtn.Set(musicOff);
    menu->soundOffBtn.Set(soundOff);
    menu->rateUsUrl = "https://busyhouse.example/store/apps/details?id=com.busyhouse.game";
    menu->moreGamesUrl = "https://busyhouse.example/store/apps/developer?id=Busy+House+Studio";
    menu->privacyUrl = "https://busyhouse.example/privacy";
    Live(canvas);
    Live(root);
  }

  GameObject* root = nullptr;
  GameObject* menuPanel = nullptr;
  GameObject* settingPanel = nullptr;
  GameObject* exitPanel = nullptr;
  AudioSource* music = nullptr;
  MenuManager* menu = nullptr;
  Button* musicOff = nullptr;
  Button* soundOff = nullptr;
};

// What the store holds when the menu is created, and what the player hears.
struct StoredSettings {
  const char* name;
  std::optional<int> music, sound;        // stored before the menu opens
  std::optional<int> musicAfter, soundAfter;  // stored once it is created
  bool muted, paused;
};

class MenuSettingsTest : public MenuTest, public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(MenuSettingsTest, CreationAppliesTheStoredSwitches) {
  const StoredSettings& s = GetParam();
  if (s.music) PlayerPrefs::SetInt("Music", *s.music);
  if (s.sound) PlayerPrefs::SetInt("Sound", *s.sound);
  Build();
  EXPECT_EQ(PlayerPrefs::HasKey("Music"), s.musicAfter.has_value());
  EXPECT_EQ(PlayerPrefs::HasKey("Sound"), s.soundAfter.has_value());
  if (s.musicAfter) {
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), *s.musicAfter);
  }
  if (s.soundAfter) {
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), *s.soundAfter);
  }
  EXPECT_EQ(music->mute, s.muted);
  EXPECT_EQ(AudioListener::pause, s.paused);
  // The panel shows the switch that changes the stored setting: the
  // off-button only while the setting is on.
  EXPECT_EQ(musicOff->gameObject().activeSelf(), !s.muted);
  EXPECT_EQ(soundOff->gameObject().activeSelf(), !s.paused);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, MenuSettingsTest,
    ::testing::Values(
        StoredSettings{"FirstRun", {}, {}, 1, 1, false, false},
        StoredSettings{"MusicOffSoundOn", 0, 1, 0, 1, true, false},
        StoredSettings{"MusicOnSoundOff", 1, 0, 1, 0, false, true},
        StoredSettings{"BothOff", 0, 0, 0, 0, true, true},
        // Only "Sound" decides the first run: music stays absent, so muted.
        StoredSettings{"SoundWithoutMusic", {}, 1, {}, 1, true, false},
        StoredSettings{"SoundOffWithoutMusic", {}, 0, {}, 0, true, true},
        // Music without sound counts as a first run: both on again.
        StoredSettings{"MusicOffWithoutSound", 0, {}, 1, 1, false, false},
        // Only exactly 1 means on.
        StoredSettings{"OddValues", 2, -1, 2, -1, true, true}),
    [](const ::testing::TestParamInfo<StoredSettings>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, SoundOnLiftsAPauseLeftByAnEarlierScene) {
  PlayerPrefs::SetInt("Music", 1);
  PlayerPrefs::SetInt("Sound", 1);
  AudioListener::pause = true;
  Build();
  EXPECT_FALSE(AudioListener::pause);
}

TEST_F(MenuTest, StartLetsGameTimeRunAgain) {
  Time::timeScale = 0;  // left a paused level through its home button
  Build();
  Frames(1);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(MenuTest, StartShowsTheMainBannerOnly) {
  AdRecorder* ads = AddAds();
  Build();
  Frames(1);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowBanner", "HideBanner02", "HideAdmobBannerRectangle"}));
}

// A panel action: which panels show afterwards and what it asks of the ads.
struct PanelAction {
  const char* name;  // the button action, called by name as a button calls it
  bool settingOpenBefore, exitOpenBefore;
  bool menuAfter, settingAfter, exitAfter;
  std::vector<std::string> ads;
};

const std::vector<std::string> kPanelOver = {"ShowSequence(0)", "HideBanner", "HideBanner02", "ShowAdmobBannerRectangle"};
const std::vector<std::string> kMenuBack = {"ShowBanner", "HideBanner02", "HideAdmobBannerRectangle"};

class MenuPanelTest : public MenuTest, public ::testing::WithParamInterface<std::tuple<PanelAction, bool>> {};

TEST_P(MenuPanelTest, SwapsPanelsAndBanners) {
  const auto& [a, withAds] = GetParam();
  AdRecorder* ads = withAds ? AddAds() : nullptr;
  Build();
  Frames(1);
  if (a.settingOpenBefore || a.exitOpenBefore) menuPanel->SetActive(false);
  settingPanel->SetActive(a.settingOpenBefore);
  exitPanel->SetActive(a.exitOpenBefore);
  if (ads) ads->calls.clear();

  ClassRegistry::Find("MenuManager")->FindMethod(a.name)->call(*menu, 0);

  EXPECT_EQ(menuPanel->activeSelf(), a.menuAfter);
  EXPECT_EQ(settingPanel->activeSelf(), a.settingAfter);
  EXPECT_EQ(exitPanel->activeSelf(), a.exitAfter);
  if (ads) {
    EXPECT_EQ(ads->calls, a.ads);
  } else {
    EXPECT_EQ(log->lines.size(), 0u) << "no ad manager is no fault";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MenuPanelTest,
    ::testing::Combine(::testing::Values(
                           PanelAction{"Setting", false, false, false, true, false, kPanelOver},
                           PanelAction{"Exit", false, false, false, false, true, kPanelOver},
                           PanelAction{"Back", true, false, true, false, false, kMenuBack},
                           PanelAction{"ExitNo", false, true, true, false, false, kMenuBack}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PanelAction, bool>>& i) {
      return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "WithAds" : "WithoutAds");
    });

TEST_F(MenuTest, MusicSwitchesHideTheirButtonStoreAndMute) {
  Build();
  menu->MusicOff();
  EXPECT_FALSE(musicOff->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(AudioListener::pause) << "music off leaves the other sounds alone";
  menu->MusicOn();
  EXPECT_TRUE(musicOff->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
  EXPECT_FALSE(music->mute);
}

TEST_F(MenuTest, SoundSwitchesHideTheirButtonStoreAndPauseEverything) {
  Build();
  menu->SoundOff();
  EXPECT_FALSE(soundOff->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
  EXPECT_TRUE(AudioListener::pause);
  EXPECT_FALSE(music->mute) << "sound off pauses the output, it does not mute the music source";
  menu->SoundOn();
  EXPECT_TRUE(soundOff->gameObject().activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
  EXPECT_FALSE(AudioListener::pause);
}

TEST_F(MenuTest, PlayLoadsTheLevelGrid) {
  Build();
  menu->Play();
  EXPECT_TRUE(loads.empty()) << "the switch waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(loads, std::vector<std::string>{"LevelSelection"});
}

TEST_F(MenuTest, ExitYesQuitsAndExitAloneDoesNot) {
  Build();
  menu->Exit();
  EXPECT_FALSE(Application::quitRequested());
  menu->ExitYes();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuTest, LinksOpenTheirOwnAddress) {
  Build();
  menu->RateUs();
  menu->MoreGames();
  menu->Privacy();
  EXPECT_EQ(Application::openedUrls(),
            (std::vector<std::string>{menu->rateUsUrl, menu->moreGamesUrl, menu->privacyUrl}));
}

TEST_F(MenuTest, AnAddressThatIsNoWebOrStorePageIsRefused) {
  Build();
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://busyhouse.example/a b"}) {
    menu->privacyUrl = bad;
    menu->Privacy();
  }
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(static_cast<int>(log->lines.size()), 4);
}

TEST_F(MenuTest, AMissingMusicSourceIsOneErrorLineAndTheMenuStillWorks) {
  Build(false);
  EXPECT_EQ(static_cast<int>(log->lines.size()), 1);
  EXPECT_TRUE(LoggedContaining("AudioSource"));
  EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1) << "the first-run defaults came before the music source was needed";
  Frames(1);
  menu->Setting();
  EXPECT_TRUE(settingPanel->activeSelf());
}

}  // namespace
