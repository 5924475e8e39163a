// The footstep trail: one stage per change of the task chain's flag, in the
// levels that have trails, and nothing at all in the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guidance/footIndicator.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

class FootIndicatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
  }
  void TearDown() override {
    TestWorld::TearDown();
    PlayerPrefs::Close();
  }

  // A trail object with seven trails of two footprints each, every footprint
  // hidden, as the scene leaves them; not live until Enable().
  void Build() {
    root = Make("Trail");
    root->SetActive(false);
    trail = root->AddComponent<footIndicator>();
    for (int n = 1; n <= 7; ++n)
      for (int i = 0; i < 2; ++i) {
        GameObject* print = Make("Print" + std::to_string(n) + "_" + std::to_string(i), root);
        print->SetActive(false);
        Trail(n).Add(print);
      }
    Live(root);
  }
  void Enable(int level) {
    PlayerPrefs::SetInt("Level", level);
    root->SetActive(true);
  }
  Array<Ref<GameObject>>& Trail(int n) {
    Array<Ref<GameObject>>* all[] = {&trail->footInArray, &trail->footOutArray, &trail->foot3, &trail->foot4,
                                     &trail->foot5,       &trail->foot6,        &trail->foot7};
    return *all[n - 1];
  }
  // The trails as the player sees them: '1' shown, '0' hidden, '?' partly, one
  // character per trail from the first to the seventh.
  std::string Shown() {
    std::string s;
    for (int n = 1; n <= 7; ++n) {
      int on = 0;
      for (auto& print : Trail(n).items()) on += print && print->activeSelf() ? 1 : 0;  // a destroyed one counts as hidden
      s += on == 0 ? '0' : on == Trail(n).Length() ? '1' : '?';
    }
    return s;
  }
  // Sets the flag as the task chain does and lets a frame run.
  void Signal(bool flag) {
    footIndicator::FootOutBool = flag;
    Frames(1);
  }
  bool NoErrors() const {
    for (const LogLine& l : log->lines)
      if (l.level == LogLevel::Error) return false;
    return true;
  }

  GameObject* root = nullptr;
  footIndicator* trail = nullptr;
};

TEST_F(FootIndicatorTest, SevenTrailLevelsShowOneTrailPerChangeOfTheFlag) {
  for (int level : {3, 19, 20, 21, 22, 23, 24}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Runtime::Get().Reset();
    Build();
    Enable(level);
    Frames(1);
    EXPECT_EQ(Shown(), "1000000");
    const std::vector<std::string> expected = {"0100000", "0010000", "0001000", "0000100", "0000010", "0000001"};
    bool flag = false;
    for (const std::string& e : expected) {
      flag = !flag;
      Signal(flag);
      EXPECT_EQ(Shown(), e);
    }
    EXPECT_EQ(trail->stage(), 6);
    // The last stage is final.
    Signal(true);
    Signal(false);
    EXPECT_EQ(Shown(), "0000001");
    EXPECT_EQ(trail->stage(), 6);
  }
}

TEST_F(FootIndicatorTest, AFlagThatStaysTrueAdvancesOnceAndThenWaitsForFalse) {
  Build();
  Enable(19);
  Signal(true);
  Frames(30);
  EXPECT_EQ(Shown(), "0100000");
  EXPECT_EQ(trail->stage(), 1);
  Signal(false);
  EXPECT_EQ(Shown(), "0010000");
}

TEST_F(FootIndicatorTest, AFlagLeftOverFromAnEarlierLevelIsClearedWhenTheTrailStarts) {
  for (int level : {3, 13, 15, 16, 17, 18, 24}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Runtime::Get().Reset();
    Build();
    footIndicator::FootOutBool = true;
    Enable(level);
    EXPECT_FALSE(footIndicator::FootOutBool);
    Frames(5);
    EXPECT_EQ(Shown(), level == 15 ? "0000000" : "1000000");
    EXPECT_EQ(trail->stage(), 0);
  }
}

TEST_F(FootIndicatorTest, LevelsWithoutTrailsNeitherTouchFootprintsNorTheFlag) {
  for (int level : {0, 1, 2, 4, 12, 14, 25, -1}) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (bool flag : {true, false}) {
      Runtime::Get().Reset();
      Build();
      trail->foot4[0]->SetActive(true);  // whatever the scene gives stays
      footIndicator::FootOutBool = flag;
      Enable(level);
      Frames(3);
      EXPECT_EQ(footIndicator::FootOutBool, flag);
      footIndicator::FootOutBool = !flag;
      Frames(3);
      EXPECT_EQ(footIndicator::FootOutBool, !flag);
      EXPECT_EQ(Shown(), "000?000");
    }
  }
}

TEST_F(FootIndicatorTest, LevelFifteenShowsItsFirstTrailOnlyAtTheFirstSignal) {
  Build();
  Enable(15);
  Frames(3);
  EXPECT_EQ(Shown(), "0000000");
  Signal(true);
  EXPECT_EQ(Shown(), "1000000");
  Signal(false);
  EXPECT_EQ(Shown(), "0100000");
  // The second trail stays; later signals change nothing.
  Signal(true);
  Signal(false);
  EXPECT_EQ(Shown(), "0100000");
  EXPECT_EQ(trail->stage(), 1);
}

TEST_F(FootIndicatorTest, LevelsThirteenAndSixteenSwitchOnEverySignalAndUseItUp) {
  for (int level : {13, 16}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Runtime::Get().Reset();
    log->Clear();
    Build();
    Enable(level);
    Frames(2);
    EXPECT_EQ(Shown(), "1000000");
    EXPECT_EQ(LogCount("Yes FootOut Enabled"), 0);
    for (int time = 1; time <= 3; ++time) {
      trail->footInArray[0]->SetActive(true);  // shown again, so each switch is seen
      Signal(true);
      EXPECT_FALSE(footIndicator::FootOutBool);
      EXPECT_EQ(Shown(), "0100000");
      EXPECT_EQ(LogCount("Yes FootOut Enabled"), time);
      Frames(2);
      EXPECT_EQ(LogCount("Yes FootOut Enabled"), time);
    }
  }
}

TEST_F(FootIndicatorTest, LevelSeventeenEndsAtItsThirdTrail) {
  Build();
  Enable(17);
  Signal(true);
  Signal(false);
  EXPECT_EQ(Shown(), "0010000");
  Signal(true);
  Signal(false);
  EXPECT_EQ(Shown(), "0010000");
  EXPECT_EQ(trail->stage(), 2);
}

TEST_F(FootIndicatorTest, LevelEighteenKeepsShowingItsSixthTrailWhileTheFlagIsTrue) {
  Build();
  Enable(18);
  for (bool flag : {true, false, true, false, true}) Signal(flag);
  EXPECT_EQ(Shown(), "0000010");
  EXPECT_EQ(trail->stage(), 4);
  trail->foot6[1]->SetActive(false);
  Signal(false);
  EXPECT_EQ(Shown(), "00000?0");  // false: stage 4 waits
  Signal(true);
  EXPECT_EQ(Shown(), "0000010");  // true again: the sixth trail is shown again, foot7 never
  EXPECT_EQ(trail->stage(), 4);
}

TEST_F(FootIndicatorTest, AnEmptyTrailIsSkippedWithoutAnError) {
  Build();
  Trail(4).Clear();
  Enable(20);
  for (bool flag : {true, false, true}) Signal(flag);
  EXPECT_EQ(trail->stage(), 3);
  EXPECT_EQ(Shown(), "0000000");  // the fourth trail has no footprints
  Signal(false);
  EXPECT_EQ(Shown(), "0000100");
  EXPECT_TRUE(NoErrors());
}

TEST_F(FootIndicatorTest, AFootprintInTwoTrailsEndsAsTheLaterTrailSays) {
  Build();
  GameObject* shared = Make("Shared", root);
  trail->footOutArray.Add(shared);
  trail->foot3.Add(shared);
  Enable(19);
  Signal(true);
  EXPECT_TRUE(shared->activeSelf());
  Signal(false);  // stage 1 hides footOutArray, then shows foot3
  EXPECT_TRUE(shared->activeSelf());
  Signal(true);   // stage 2 hides both
  EXPECT_FALSE(shared->activeSelf());
  // In stage 0 footOutArray is shown before footInArray is hidden: a
  // footprint in the first two trails ends hidden.
  Runtime::Get().Reset();
  Build();
  GameObject* both = Make("Both", root);
  trail->footInArray.Add(both);
  trail->footOutArray.Add(both);
  Enable(3);
  EXPECT_TRUE(both->activeSelf());
  Signal(true);
  EXPECT_FALSE(both->activeSelf());
}

TEST_F(FootIndicatorTest, ReenablingRestartsTheTrailAtItsFirstStage) {
  Build();
  Enable(21);
  for (bool flag : {true, false, true}) Signal(flag);
  EXPECT_EQ(Shown(), "0001000");
  root->SetActive(false);
  Signal(false);  // nothing runs while the trail is off
  EXPECT_EQ(Shown(), "0001000");
  footIndicator::FootOutBool = true;
  root->SetActive(true);
  EXPECT_FALSE(footIndicator::FootOutBool);
  EXPECT_EQ(trail->stage(), 0);
  EXPECT_EQ(Shown(), "1001000");  // the others keep their state
  Signal(true);
  EXPECT_EQ(Shown(), "0101000");
}

TEST_F(FootIndicatorTest, TheLevelIsReadAgainAtEveryFrame) {
  Build();
  Enable(14);
  footIndicator::FootOutBool = true;
  Frames(2);
  EXPECT_EQ(Shown(), "0000000");
  PlayerPrefs::SetInt("Level", 19);
  Frames(1);
  EXPECT_EQ(Shown(), "0100000");
}

TEST_F(FootIndicatorTest, AMissingFootprintStopsOnlyThatStep) {
  Build();
  World::DestroyImmediate(trail->foot3[0].get());
  Enable(19);
  Signal(true);
  Signal(false);  // stage 1 hides the first two trails, then fails on the missing footprint
  EXPECT_FALSE(NoErrors());
  EXPECT_TRUE(LoggedContaining("footIndicator.Update"));
  EXPECT_EQ(Shown().substr(0, 2), "00");
  EXPECT_EQ(trail->stage(), 1);  // the stage is written only after its trails
}

}  // namespace
