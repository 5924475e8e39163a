// Completing, failing, pausing and leaving a level.
#include <cmath>
#include <functional>
#include <set>

#include "LevelScene.h"
#include "ads/AdManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

namespace {

// Closing moments: which result props come on, which held items go off, and
// which figures get the "Awake" trigger ("First<L>" is child 0 of level L).
struct ClosingCase {
  int level;
  // Indices into ui->obj that must be active after completing; those not listed must stay hidden.
  std::set<int> results;
  // Indices into player->objects that must be inactive; the other held items must stay on.
  std::set<int> heldOff;
  // Object names, not indices, so the names of the figures in the scene must stay distinct.
  std::set<std::string> awoken;
  bool clothes;
};

// An empty row, as for levels 1 and 24, is a real expectation: completing there must change none
// of the props, items or figures. Level 10 reads as result 1 on, held item 5 off and "First10"
// awoken.
const ClosingCase kClosing[] = {
    {0, {}, {}, {"First0", "Second0"}, false},
    {1, {}, {}, {}, false},
    {2, {0}, {1}, {}, false},
    {4, {}, {}, {"Lev4Boy", "Lev4Girl"}, false},
    {6, {}, {}, {"First6"}, false},
    {7, {0}, {1}, {}, false},
    {10, {1}, {5}, {"First10"}, false},
    {11, {}, {0}, {}, true},
    {13, {2}, {6}, {}, false},
    {14, {3}, {7}, {}, false},
    {16, {}, {}, {"First16"}, false},
    {18, {0}, {1}, {"First18"}, false},
    {24, {}, {}, {}, false},
};

// One instance runs per row of kClosing, each with a fresh fixture, so the rows cannot affect each
// other.
class ClosingMoment : public LevelSceneTest, public ::testing::WithParamInterface<ClosingCase> {
 protected:
  // Every figure that carries an animation controller.
  std::vector<GameObject*> Figures() {
    std::vector<GameObject*> out;
    World::ForEachObject([&](GameObject& g) {
      // The mother is left out because her controllers declare only "Forward" and have no "Awake"
      // trigger to ask about.
      if (&g != mother && g.GetComponent<Animator>()) out.push_back(&g);
    }, true);
    return out;
  }
};

TEST_P(ClosingMoment, PlaysTheLevelsRowAndNothingElse) {
  const ClosingCase& c = GetParam();
  Open(c.level);
  Play();
  // No frame runs between this call and the checks, so the closing moment has to take effect
  // inside Complete itself and not with the delayed screen.
  ui->Complete();
  for (int i = 0; i < ui->obj.Length(); ++i)
    EXPECT_EQ(ui->obj[i]->activeSelf(), c.results.count(i) == 1) << "result " << i;
  for (int i = 0; i < player->objects.Length(); ++i)
    EXPECT_EQ(player->objects[i]->activeSelf(), c.heldOff.count(i) == 0) << "held item " << i;
  EXPECT_EQ(ui->level12cloths->activeSelf(), c.clothes);
  std::set<std::string> awoken;
  // Collects names from all figures, not just the expected ones, so a trigger set on the wrong
  // figure fails the comparison too.
  for (GameObject* g : Figures())
    if (AnimatorOf(g).IsTriggerSet("Awake")) awoken.insert(g->name);
  EXPECT_EQ(awoken, c.awoken);
  EXPECT_EQ(ErrorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClosingMoment, ::testing::ValuesIn(kClosing),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 5 closes by giving the mother her later animation set. (Her pose is
// kept across the swap as the level's row says; here a swap never moves her,
// so there is nothing a test could see of that.)
TEST_F(LevelSceneTest, Level5GivesTheMotherHerLaterAnimationSet) {
  // Levels 4 and 6, the neighbours on either side, are controls: there the mother must keep her
  // first controller.
  for (int level : {5, 4, 6}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Runtime::Get().Reset();
    Open(level);
    Play();
    ui->Complete();
    EXPECT_EQ(AnimatorOf(mother).runtimeAnimatorController.get(), level == 5 ? laterMotherSet : motherSet);
  }
}

// Checks one tick before each deadline and again on it. The screen is absent after 5 frames and
// shown after 6, at 1.5 s; game time still runs 7 frames later and stops on the 8th, 3.5 s after
// completing.
TEST_F(LevelSceneTest, CompletionShowsTheScreenAfterOneAndAHalfSecondsAndRestsTwoSecondsLater) {
  Open(12);
  Play();
  ui->Complete();
  Seconds(1.25f);
  EXPECT_FALSE(ui->completePanel->activeSelf());
  Seconds(0.25f);
  EXPECT_TRUE(ui->completePanel->activeSelf());
  Seconds(1.75f);
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(0.25f);
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(LevelSceneTest, CompletingUnlocksTheNextLevelOnlyFromTheNewestLevel) {
  struct Case {
    int level, unlocked, after, afterTwice;
  };
  // A completion adds one when the level index is at least the stored value. With level 7 and 5
  // stored, the first call gives 6 and the second 7; with level 3 and 3 stored, the first gives 4
  // and the second finds 3 below 4 and changes nothing.
  const Case cases[] = {
      {0, 0, 1, 1}, {3, 3, 4, 4}, {24, 24, 25, 25},
      {7, 5, 6, 7},  // beyond the newest: exactly one step up per completion
      {2, 5, 5, 5},  // a replay changes nothing
      {0, 24, 24, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " unlocked " + std::to_string(c.unlocked));
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    // Set before the level opens and after the store is emptied, so each row starts from exactly
    // this value.
    PlayerPrefs::SetInt("ULockLevel", c.unlocked);
    Open(c.level);
    Play();
    ui->Complete();
    EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), c.after);
    ui->Complete();  // completing again only raises while the level is still the newest
    EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), c.afterTwice);
  }
}

TEST_F(LevelSceneTest, StarsFollowTheTimeLeft) {
  struct Case {
    int secondsLeft, stars;
  };
  // The rows sit on both sides of each limit: 5 seconds gives one star and 6 gives two, 20 gives
  // two and 21 gives three. Even 0 seconds left earns one star.
  const Case cases[] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {20, 2}, {21, 3}, {100, 3}, {130, 3}, {200, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seconds left " + std::to_string(c.secondsLeft));
    Runtime::Get().Reset();
    Open(19);
    Play();
    // Written after Play with no frame before Complete, so the countdown cannot change the value
    // being tested.
    gm->timeCount = c.secondsLeft;
    ui->Complete();
    EXPECT_EQ(StarsShown(), c.stars);
    // The count alone would accept any stars; this also demands that they fill from index 0
    // upwards.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui->stars[i]->gameObject().activeSelf(), i < c.stars) << "star " << i;
  }
}

TEST_F(LevelSceneTest, CompletingWhileFailedSkipsOnlyTheClosingMoment) {
  PlayerPrefs::SetInt("ULockLevel", 2);
  Open(2);
  Play();
  gm->timeCount = 30;
  // Switched on directly instead of through Failed, so the panel is already active when Complete
  // looks, with no delay to wait out.
  ui->failedPanel->SetActive(true);
  ui->Complete();
  // Level 2 normally shows result 0 and takes away held item 1, so these two checks are the exact
  // reverse of its row in kClosing.
  EXPECT_FALSE(ui->obj[0]->activeSelf()) << "no closing moment behind the failed screen";
  EXPECT_TRUE(player->objects[1]->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 3) << "it still unlocks";
  EXPECT_EQ(StarsShown(), 3);
  Seconds(1.5f);
  EXPECT_TRUE(ui->completePanel->activeSelf());
}

// Game time runs on behind both outcome screens (2 s behind the complete screen,
// on behind the failed one), so time alone cannot say the controls should go.
TEST_F(LevelSceneTest, TheOutcomeScreensAreKnownWhileGameTimeStillRuns) {
  // The lambdas read ui when they are called, not when they are made, so they reach the screens of
  // the scene opened in the current round.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"complete", [&] { ui->Complete(); }},
      {"failed", [&] { ui->Failed(); }},
  };
  // Here finish is the action to run and hides the fixture's finish point for the length of the
  // loop.
  for (const auto& [name, finish] : ways) {
    SCOPED_TRACE(name);
    Runtime::Get().Reset();
    Open(3);
    Play();
    EXPECT_FALSE(ui->OutcomeShown()) << "in play";
    finish();
    EXPECT_FALSE(ui->OutcomeShown()) << "the screen comes after a moment";
    // Long enough for both ways: the failed screen needs 1 s and the complete screen 1.5 s. It is
    // also short of the moment, 2 s after the complete screen, when game time stops.
    Seconds(1.5f);
    EXPECT_TRUE(ui->OutcomeShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
  }
}

// Level 8 starts at 80, so 2 s of play leave 78. The 5 s of paused frames must take nothing off,
// and one more second after resuming gives 77.
TEST_F(LevelSceneTest, PauseFreezesGameTimeAndResumeLetsItRun) {
  Open(8);
  Play();
  Seconds(2);
  ui->Paused();
  EXPECT_TRUE(ui->pausedPanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 0.0f);
  Seconds(5);
  EXPECT_EQ(gm->timeCount, 78);
  ui->Resume();
  EXPECT_FALSE(ui->pausedPanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(1);
  EXPECT_EQ(gm->timeCount, 77);
}

TEST_F(LevelSceneTest, ClosingTheInformationPanelHidesTheTextStoredUnderInter) {
  struct Case {
    int inter;  // -1: never written
    int hidden;
  };
  // A missing key and a stored 0 must both hide text 0; the other rows show that the stored value
  // itself is the index.
  for (const Case& c : {Case{-1, 0}, Case{3, 3}, Case{10, 10}, Case{0, 0}}) {
    SCOPED_TRACE("Inter " + std::to_string(c.inter));
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    // Skipped for -1 so that the key is really absent, instead of holding a negative number.
    if (c.inter >= 0) PlayerPrefs::SetInt("Inter", c.inter);
    Open(1);
    Play();
    // The start step has hidden both panels, so they are opened again and time is frozen by hand
    // to give Panelhide something to undo.
    ui->InterPanel->SetActive(true);
    ui->Conversation->SetActive(true);
    Time::timeScale = 0;
    ui->Panelhide();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(ui->InterPanel->activeSelf());
    EXPECT_FALSE(ui->Conversation->activeSelf());
    for (int i = 0; i < ui->InterText.Length(); ++i)
      EXPECT_EQ(ui->InterText[i]->activeSelf(), i != c.hidden) << "information text " << i;
  }
}

// After 11 frames of play both fields are still empty and the 12th fills them, so code that uses
// them must cope with missing figures during the first 3 s. The fields are static and belong to no
// single screen object.
TEST_F(LevelSceneTest, TheHusbandFiguresAreLookedUpThreeSecondsIntoTheLevel) {
  Open(3);
  Play();
  Seconds(2.75f);
  EXPECT_TRUE(UIManage::husbandActive.missing());
  EXPECT_TRUE(UIManage::husband1.missing());
  Seconds(0.25f);
  EXPECT_EQ(UIManage::husbandActive.get(), husbandFigure);
  EXPECT_EQ(UIManage::husband1.get(), secondHusband);
}

// Leaving a level: a builder that writes down what is asked for and gives
// an empty scene.
class LeavingTest : public LevelSceneTest {
 protected:
  // The builder is installed after the base set-up and taken out before the base tear-down,
  // because it holds a pointer to this fixture and must not be called once the fixture is going
  // away.
  void SetUp() override {
    LevelSceneTest::SetUp();
    Runtime::Get().SetSceneBuilder([this](const std::string& name) {
      requested.push_back(name);
      // Read at the moment the scene is built, so a level index stored only after the load would
      // be caught.
      levelWhenLoaded.push_back(PlayerPrefs::GetInt("Level"));
      return std::make_unique<Scene>(name);
    });
  }
  void TearDown() override {
    Runtime::Get().SetSceneBuilder(nullptr);
    LevelSceneTest::TearDown();
  }
  std::vector<std::string> requested;
  std::vector<int> levelWhenLoaded;
};

TEST_F(LeavingTest, NextRestartAndHomeLoadTheRightSceneWithTheRightLevel) {
  struct Case {
    const char* action;
    int level;
    const char* scene;
    int storedAfter;
  };
  const Case cases[] = {
      {"Next", 0, "GamePlay", 1},    {"Next", 13, "GamePlay", 14},
      {"Next", 24, "GamePlay", 25},  // no upper bound: the task chain hides the button after 24
      {"Restart", 13, "GamePlay", 13}, {"Home", 13, "Menu", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " from level " + std::to_string(c.level));
    Runtime::Get().Reset();
    requested.clear();
    levelWhenLoaded.clear();
    Open(c.level);
    Play();
    // Finding the method by name lets one table drive all three actions; it relies on UIManage
    // being registered with these exact method names.
    ClassRegistry::Find("UIManage")->FindMethod(c.action)->call(*ui, 0);
    EXPECT_TRUE(requested.empty()) << "the load waits for the end of the frame";
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.storedAfter);
    Frames(1, kTick);
    // Comparing the whole list also proves that the scene was asked for once and not twice.
    EXPECT_EQ(requested, std::vector<std::string>{c.scene});
    EXPECT_EQ(levelWhenLoaded, std::vector<int>{c.storedAfter});
    EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
  }
}

// Writes down every ad call, with whether a scene load was already asked for.
class RecordingAds : public AdManager {
 public:
  // The id is part of the recorded text, so a call with another id does not match the expected
  // list.
  void ShowSequence(int id) override { Note("ShowSequence(" + std::to_string(id) + ")"); }
  void ShowBanner() override { Note("ShowBanner"); }
  void HideBanner() override { Note("HideBanner"); }
  void ShowBanner02() override { Note("ShowBanner02"); }
  void HideBanner02() override { Note("HideBanner02"); }
  void ShowAdmobBannerRectangle() override { Note("ShowAdmobBannerRectangle"); }
  void HideAdmobBannerRectangle() override { Note("HideAdmobBannerRectangle"); }
  // Answers without calling Note, so it does not appear in the recorded calls.
  bool ShowAdsForTimeCheck() override { return true; }
  // Both lists grow together: entry i of loadPendingAtCall belongs to entry i of calls, so clear
  // them as a pair.
  void Note(const std::string& call) {
    calls.push_back(call);
    loadPendingAtCall.push_back(Runtime::Get().loadPending());
  }
  std::vector<std::string> calls;
  std::vector<bool> loadPendingAtCall;
};

TEST_F(LevelSceneTest, EachScreenAsksTheAdManagerForItsAdsInOrder) {
  using Calls = std::vector<std::string>;
  // The same four calls, in this order, are expected for the pause, failed and complete screens.
  const Calls outcome = {"ShowSequence(0)", "HideBanner", "HideBanner02", "ShowAdmobBannerRectangle"};
  GameObject* adObject = Make("Ads");
  auto* ads = adObject->AddComponent<RecordingAds>();
  // The ad manager goes live before the level opens, so that it is there to hear the calls of the
  // screens' start step.
  Live(adObject);
  Open(1);
  EXPECT_EQ(ads->calls, (Calls{"ShowBanner", "HideBanner02", "HideAdmobBannerRectangle"})) << "start step";

  struct Step {
    const char* moment;
    std::function<void()> act;
    Calls expected;
  };
  // The steps are one continuous run and each starts from the state the last one left, so their
  // order matters. Failed and Complete expect no calls themselves; theirs come in the following
  // step, once the delay has passed. Home stands last because it asks for another scene.
  const std::vector<Step> steps = {
      {"TextOK", [&] { ui->TextOK(); }, {}},
      {"Paused", [&] { ui->Paused(); }, outcome},
      {"Resume", [&] { ui->Resume(); }, {"ShowBanner", "HideBanner02", "HideAdmobBannerRectangle"}},
      {"Failed", [&] { ui->Failed(); }, {}},
      {"FailWait", [&] { Seconds(1); }, outcome},
      {"Panelhide", [&] { ui->Panelhide(); }, {}},
      {"Complete", [&] { ui->Complete(); }, {}},
      {"CompleteWait", [&] { Seconds(1.5f); }, outcome},
      {"Home", [&] { ui->Home(); }, {"ShowSequence(0)"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.moment);
    // Cleared before each step, so a late call is charged to the step in which it happens.
    ads->calls.clear();
    ads->loadPendingAtCall.clear();
    s.act();
    EXPECT_EQ(ads->calls, s.expected);
  }
  // Holds just the calls of the last step, so the single true belongs to Home's ShowSequence.
  EXPECT_EQ(ads->loadPendingAtCall, std::vector<bool>{true}) << "Home asks for the menu before the ad";
}

// Leaving for the next level or again for the same one asks for no ad: the
// complete or pause screen that offers the button has had its ad.
TEST_F(LevelSceneTest, NextAndRestartAskForNoAds) {
  for (const char* action : {"Next", "Restart"}) {
    SCOPED_TRACE(action);
    Runtime::Get().Reset();
    GameObject* adObject = Make("Ads");
    auto* ads = adObject->AddComponent<RecordingAds>();
    Live(adObject);
    Open(3);
    Play();
    ui->Complete();
    Seconds(1.5f);
    // Without this the final check could pass simply because the recorder was never reached.
    ASSERT_FALSE(ads->calls.empty()) << "the ad manager is heard";
    ads->calls.clear();
    ClassRegistry::Find("UIManage")->FindMethod(action)->call(*ui, 0);
    // Shows that the action really ran; an empty call list alone would also fit a button that did
    // nothing.
    EXPECT_TRUE(Runtime::Get().loadPending());
    EXPECT_EQ(ads->calls, std::vector<std::string>{});
  }
}

TEST_F(LevelSceneTest, WithNoAdManagerTheScreensStillWork) {
  // A precondition: an ad manager still registered from elsewhere would make the rest of the test
  // prove nothing.
  ASSERT_EQ(AdManager::Instance(), nullptr);
  Open(1);
  Play();
  ui->Paused();
  EXPECT_TRUE(ui->pausedPanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 0.0f);
  ui->Resume();
  ui->Complete();
  Seconds(1.5f);
  EXPECT_TRUE(ui->completePanel->activeSelf());
  EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
