// The running level: the countdown with its holds, the failure reported once,
// the companions walking with the mother, and the husband of level 18.
#include "LevelScene.h"

namespace {

TEST_F(LevelSceneTest, TheCountdownLosesOneSecondPerSecondOfGameTime) {
  Open(20);  // 40 s
  Play();
  Seconds(0.75f);
  EXPECT_EQ(gm->timeCount, 40) << "the first tick comes 1 s after the start";
  Seconds(0.25f);
  EXPECT_EQ(gm->timeCount, 39);
  Seconds(5);
  EXPECT_EQ(gm->timeCount, 34);
  Frames(1, kTick);  // the ticks come after the frame step, which shows them a frame later
  EXPECT_EQ(text->text, "34");
  Time::timeScale = 0;
  Seconds(3);
  EXPECT_EQ(gm->timeCount, 34) << "frozen game time holds the countdown";
}

// The briefing and the information panel each hold the countdown, even
// while game time runs.
TEST_F(LevelSceneTest, ReadingABriefingOrAnInformationTextHoldsTheCountdown) {
  struct Case {
    const char* name;
    bool briefing, information, counts;
  };
  const Case cases[] = {
      {"briefing", true, false, false},
      {"information", false, true, false},
      {"both", true, true, false},
      {"neither", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().Reset();
    Open(2);  // 100 s
    Time::timeScale = 1;
    ui->TextPanel->SetActive(c.briefing);
    ui->InterPanel->SetActive(c.information);
    Seconds(3);
    EXPECT_EQ(gm->timeCount, c.counts ? 97 : 100);
  }
}

TEST_F(LevelSceneTest, ClosingTheInformationPanelLetsTheCountdownGoOn) {
  Open(5);  // 70 s
  Play();
  Seconds(2);
  ASSERT_EQ(gm->timeCount, 68);
  ui->InterPanel->SetActive(true);  // a task step opens it and holds game time
  Time::timeScale = 0;
  Seconds(2);
  ui->Panelhide();
  EXPECT_EQ(Time::timeScale, 1.0f);
  Seconds(2);
  EXPECT_EQ(gm->timeCount, 66);
}

TEST_F(LevelSceneTest, RunningOutOfTimeIsReportedOnceAndShowsTheFailedScreenASecondLater) {
  Open(22);
  Play();
  gm->timeCount = 1;
  Seconds(1);  // the tick makes it 0 after this frame's frame step
  EXPECT_EQ(gm->timeCount, 0);
  EXPECT_FALSE(ui->IsInvoking("FailWait"));
  Frames(1, kTick);  // the next frame step reports it
  EXPECT_TRUE(ui->IsInvoking("FailWait"));
  Seconds(0.75f);
  EXPECT_FALSE(ui->failedPanel->activeSelf()) << "the failed screen comes 1 s after the report";
  Seconds(0.25f);
  EXPECT_TRUE(ui->failedPanel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f) << "game time runs on behind the failed screen";

  // Later ticks drive it below zero, the frame step brings it back; no
  // second report follows.
  ui->failedPanel->SetActive(false);
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1, kTick);
    ASSERT_EQ(text->text, "0") << "frame " << frame << ": the clock shows only what is left";
  }
  Frames(1, kTick);
  EXPECT_EQ(gm->timeCount, 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_FALSE(ui->IsInvoking("FailWait"));
  EXPECT_FALSE(ui->failedPanel->activeSelf());
}

TEST_F(LevelSceneTest, ALevelWhoseCompleteScreenShowsCannotFail) {
  Open(9);
  Play();
  ui->Complete();
  Seconds(1.5f);
  ASSERT_TRUE(ui->completePanel->activeSelf());
  gm->timeCount = 0;
  Seconds(1.75f);  // before the level comes to rest, so a pending failure would show
  EXPECT_FALSE(ui->failedPanel->activeSelf());
  EXPECT_FALSE(ui->IsInvoking("FailWait"));
  Time::timeScale = 1;  // even with game time running again
  Seconds(2);
  EXPECT_FALSE(ui->failedPanel->activeSelf());
}

TEST_F(LevelSceneTest, CompanionsWalkOnlyWhileTheMotherGoesFasterThanATenth) {
  struct Case {
    float forward;
    bool walking;
  };
  const Case cases[] = {{0.0f, false}, {0.05f, false}, {0.1f, false}, {0.1001f, true},
                        {0.5f, true},  {1.0f, true},   {-0.5f, false}};
  Open(1);
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE("Forward " + std::to_string(c.forward));
    // Start from the opposite value so that every case shows a change.
    for (GameObject* g : {gm->man.get(), gm->girl.get(), gm->boy.get()}) AnimatorOf(g).SetBool("Walking", !c.walking);
    SetForward(c.forward);
    Frames(1, kTick);
    EXPECT_EQ(AnimatorOf(gm->man.get()).GetBool("Walking"), c.walking);
    EXPECT_EQ(AnimatorOf(gm->girl.get()).GetBool("Walking"), c.walking);
    EXPECT_EQ(AnimatorOf(gm->boy.get()).GetBool("Walking"), c.walking);
  }
}

TEST_F(LevelSceneTest, AnInactiveCompanionKeepsItsWalkingUntilItIsShownAgain) {
  Open(0);  // boy and girl are the level's own children here
  Play();
  SetForward(0.6f);
  Frames(1, kTick);
  GameObject* girl = gm->girl.get();
  ASSERT_EQ(girl->name, "Second0");
  ASSERT_TRUE(AnimatorOf(girl).GetBool("Walking"));
  girl->SetActive(false);
  SetForward(0);
  Frames(2, kTick);
  EXPECT_TRUE(AnimatorOf(girl).GetBool("Walking"));
  EXPECT_FALSE(AnimatorOf(gm->boy.get()).GetBool("Walking"));
  girl->SetActive(true);
  Frames(1, kTick);
  EXPECT_FALSE(AnimatorOf(girl).GetBool("Walking"));
}

TEST_F(LevelSceneTest, InLevel18TheHusbandLeavesFourSecondsIn) {
  Open(18);
  Play();
  Seconds(3);
  EXPECT_EQ(UIManage::husbandActive.get(), husbandFigure) << "found 3 s into the level";
  EXPECT_EQ(UIManage::husband1.get(), secondHusband);
  EXPECT_TRUE(husbandFigure->activeSelf());
  Seconds(0.75f);
  EXPECT_TRUE(husbandFigure->activeSelf());
  Seconds(0.25f);
  EXPECT_FALSE(husbandFigure->activeSelf());
  EXPECT_TRUE(secondHusband->activeSelf());
}

TEST_F(LevelSceneTest, OutsideLevel18TheHusbandStays) {
  Open(17);
  Play();
  Seconds(6);
  EXPECT_EQ(UIManage::husbandActive.get(), husbandFigure);
  EXPECT_TRUE(husbandFigure->activeSelf());
}

TEST_F(LevelSceneTest, WithNoHusbandInTheHouseLevel18GoesOnQuietly) {
  Open(18);
  husbandFigure->SetActive(false);  // nothing tagged "Husband" is active when the screens look
  Play();
  Seconds(5);
  EXPECT_TRUE(UIManage::husbandActive.missing());
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_EQ(gm->timeCount, 125);
}

}  // namespace
