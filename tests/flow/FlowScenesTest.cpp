// The splash, menu and level-grid scene files, loaded as the game loads them.
#include <gtest/gtest.h>

#include <set>

#include "app/GameSession.h"
#include "flow/FlowFixture.h"
#include "flow/LevelManager.h"
#include "flow/Levelscript.h"
#include "flow/MenuManager.h"
#include "flow/Splash.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameAssets.h"

namespace {

class FlowScenesTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    for (const std::string& problem : LoadGameAssets()) ADD_FAILURE() << problem;
  }
  void TearDown() override {
    Assets::Clear();
    FlowTest::TearDown();
  }

  // Builds the scene and makes it current (creation steps run, start steps not yet).
  void Open(const std::string& name) {
    ContentIssues issues(false);
    auto scene = SceneLoader::Build(name, issues);
    for (const ContentIssue& i : issues.all()) ADD_FAILURE() << i.Text();
    ASSERT_TRUE(scene) << name;
    Runtime::Get().Install(std::move(scene));
  }

  static bool ShowsText(const std::string& wanted) {
    for (Text* t : World::FindObjectsOfType<Text>(true))
      if (t->text == wanted) return true;
    return false;
  }
  static void ExpectEveryButtonCallCanRun() {
    for (Button* b : World::FindObjectsOfType<Button>(true))
      for (const ButtonCall& c : b->onClick.items()) EXPECT_EQ(c.Problem(), "") << b->gameObject().path();
  }
  static bool Within(const GameObject& child, const GameObject& ancestor) {
    for (const Transform* t = &child.transform(); t; t = t->parent())
      if (&t->gameObject() == &ancestor) return true;
    return false;
  }
};

TEST_F(FlowScenesTest, TheGameOpensOnTheSplash) {
  EXPECT_EQ(GameSession::FirstScene(), "Splash");
  Open("Splash");
  EXPECT_EQ(World::FindObjectsOfType<Splash>(true).size(), 1u);
  EXPECT_TRUE(ShowsText("Busy House"));
}

TEST_F(FlowScenesTest, TheMenuIsWiredUp) {
  Open("Menu");
  auto menus = World::FindObjectsOfType<MenuManager>(true);
  ASSERT_EQ(menus.size(), 1u);
  MenuManager& m = *menus[0];
  ASSERT_TRUE(m.menuPanel && m.settingPanel && m.exitPanel && m.musicOffBtn && m.soundOffBtn);
  EXPECT_TRUE(m.menuPanel->activeSelf());
  EXPECT_FALSE(m.settingPanel->activeSelf());
  EXPECT_FALSE(m.exitPanel->activeSelf());
  EXPECT_TRUE(Within(m.musicOffBtn->gameObject(), *m.settingPanel));
  EXPECT_TRUE(Within(m.soundOffBtn->gameObject(), *m.settingPanel));
  for (const std::string* url : {&m.rateUsUrl, &m.moreGamesUrl, &m.privacyUrl})
    EXPECT_TRUE(Application::IsAllowedUrl(*url)) << *url;
  EXPECT_NE(m.rateUsUrl.find("id="), std::string::npos);
  EXPECT_NE(m.moreGamesUrl.find("id="), std::string::npos);
  AudioSource* music = m.GetComponent<AudioSource>();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->clip);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(ShowsText("Busy House"));
  ExpectEveryButtonCallCanRun();
  // Every action of the menu has a button that calls it.
  std::set<std::string> called;
  for (Button* b : World::FindObjectsOfType<Button>(true))
    for (const ButtonCall& c : b->onClick.items()) called.insert(c.method);
  for (const char* action : {"Play", "RateUs", "MoreGames", "Privacy", "Setting", "Exit", "ExitYes", "ExitNo", "Back",
                             "MusicOff", "MusicOn", "SoundOff", "SoundOn"})
    EXPECT_TRUE(called.count(std::string("MenuManager.") + action)) << action;
}

TEST_F(FlowScenesTest, TheGridHasTwentyFiveLockedButtonsOnePerLevel) {
  Open("LevelSelection");
  auto managers = World::FindObjectsOfType<LevelManager>(true);
  ASSERT_EQ(managers.size(), 1u);
  LevelManager& manager = *managers[0];
  ASSERT_TRUE(manager.levelPanel && manager.loadingPanel);
  EXPECT_TRUE(manager.levelPanel->activeSelf());
  EXPECT_FALSE(manager.loadingPanel->activeSelf());
  EXPECT_TRUE(manager.GetComponent<AudioSource>());

  auto scripts = World::FindObjectsOfType<Levelscript>(true);
  ASSERT_EQ(scripts.size(), 25u);
  std::set<int> levels;
  for (Levelscript* s : scripts) {
    const std::string where = s->gameObject().path();
    levels.insert(s->levelNo);
    EXPECT_TRUE(Within(s->gameObject(), *manager.levelPanel)) << where;
    Button* b = s->GetComponent<Button>();
    ASSERT_TRUE(b) << where;
    EXPECT_FALSE(b->enabled) << where << " is laid out locked";
    ASSERT_EQ(b->onClick.items().size(), 1u) << where;
    const ButtonCall& c = b->onClick.items()[0];
    EXPECT_EQ(c.method, "LevelManager.Level") << where;
    EXPECT_EQ(c.target.get(), &manager.gameObject()) << where;
    EXPECT_EQ(c.argument, s->levelNo) << where;
    ASSERT_TRUE(s->lockimage) << where;
    EXPECT_TRUE(s->lockimage->activeSelf()) << where;
    EXPECT_TRUE(Within(*s->lockimage, s->gameObject())) << where;
  }
  EXPECT_EQ(levels.size(), 25u);
  EXPECT_EQ(*levels.begin(), 0);
  EXPECT_EQ(*levels.rbegin(), 24);
  ExpectEveryButtonCallCanRun();
}

}  // namespace
