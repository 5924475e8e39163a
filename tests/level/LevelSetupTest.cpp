// Opening a level: the stored level index picks the content, the markers,
// the countdown and the per-level extras; the audio settings apply when the
// game manager is created; a bad stored index opens level 0 with one error.
#include <cmath>

#include "LevelScene.h"
#include "progress/Progress.h"

namespace {

struct LevelRow {
  int level;
  int countdown;
  bool finishAllowed;  // at once, without the task chain
};

// The designers' table, level by level.
const LevelRow kRows[] = {
    {0, 100, true},   {1, 80, false},  {2, 100, false}, {3, 80, false},  {4, 80, true},
    {5, 70, false},   {6, 60, true},   {7, 100, false}, {8, 80, false},  {9, 80, true},
    {10, 100, false}, {11, 80, false}, {12, 70, true},  {13, 100, false}, {14, 80, false},
    {15, 90, false},  {16, 100, false}, {17, 80, false}, {18, 130, false}, {19, 200, false},
    {20, 40, false},  {21, 100, false}, {22, 40, false}, {23, 80, false},  {24, 120, false},
};

class LevelOpening : public LevelSceneTest, public ::testing::WithParamInterface<LevelRow> {};

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * 57.29578f;
}

TEST_P(LevelOpening, ShowsItsContentPlacesTheMotherAndStartsItsCountdown) {
  const LevelRow row = GetParam();
  Open(row.level);

  EXPECT_EQ(gm->timeCount, row.countdown);
  EXPECT_EQ(text->text, std::to_string(row.countdown));
  EXPECT_EQ(finish->canFinish, row.finishAllowed);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(LevelObject(i)->activeSelf(), i == row.level) << "level object " << i;
    EXPECT_EQ(ui->levelText[i]->activeSelf(), i == row.level) << "briefing " << i;
  }
  ExpectNear(mother->transform().position(), MotherSpawn(row.level));
  EXPECT_LT(AngleBetween(mother->transform().rotation(), gm->momSpawner[row.level]->transform().rotation()), 0.1f);
  ExpectNear(finish->transform().position(), FinishSpawn(row.level));
  EXPECT_LT(AngleBetween(finish->transform().rotation(), Math::Euler({0, 30, 0})), 0.1f)
      << "the finish point keeps its own rotation";
  EXPECT_EQ(GameManager::count, 0);
  EXPECT_TRUE(gm->IsInvoking("TimeCounter"));
  EXPECT_EQ(ErrorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelOpening, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Which scene object each companion field holds after the start step.
TEST_F(LevelSceneTest, CompanionsComeFromTheLevelObjectWhereTheTableSaysSo) {
  struct Case {
    int level;
    const char* boy;
    const char* girl;
    const char* husband;  // nullptr: left empty, as the scene gives it
    bool lev4Shown;
  };
  const Case cases[] = {
      {0, "First0", "Second0", nullptr, false}, {1, "Boy", "Girl", nullptr, false},
      {4, "Boy", "Girl", nullptr, true},        {6, "Boy", "Girl", "First6", false},
      {10, "First10", "Girl", nullptr, false},  {16, "First16", "Girl", nullptr, false},
      {18, "Boy", "Girl", "First18", false},    {19, "Boy", "Girl", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Runtime::Get().Reset();
    Open(c.level);
    EXPECT_EQ(gm->boy->name, c.boy);
    EXPECT_EQ(gm->girl->name, c.girl);
    if (c.husband)
      EXPECT_EQ(gm->husband.get() ? gm->husband->name : "(empty)", c.husband);
    else
      EXPECT_TRUE(gm->husband.missing());
    EXPECT_EQ(gm->lev4Boy->activeSelf(), c.lev4Shown);
    EXPECT_EQ(gm->lev4girl->activeSelf(), c.lev4Shown);
    EXPECT_EQ(gm->IsInvoking("HusbandActivate"), c.level == 18);
  }
}

TEST_F(LevelSceneTest, TheStepCounterIsResetWhenTheLevelStarts) {
  GameManager::count = 3;  // left over from the previous level
  Open(7);
  EXPECT_EQ(GameManager::count, 0);
}

// A hand-edited or damaged store must not take the game down: the bad value
// is reported once and level 0 opens in full.
TEST_F(LevelSceneTest, AStoredLevelOutsideTheGameOpensLevelZeroWithOneErrorLine) {
  for (int bad : {25, 26, -1, 99, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE("stored " + std::to_string(bad));
    Runtime::Get().Reset();
    log->Clear();
    Open(bad);
    // In the runtime's content error format, naming the step and the key.
    EXPECT_EQ(LogCount("content error in GameManager.Start on /GameManager: field Level: the stored level "
                       "index " + std::to_string(bad) + " is outside 0 to 24; opening level 0"),
              1);
    EXPECT_EQ(ErrorLines(), 1) << "no other step may fail";
    EXPECT_TRUE(LevelObject(0)->activeSelf());
    EXPECT_TRUE(ui->levelText[0]->activeSelf());
    EXPECT_EQ(gm->timeCount, 100);
    EXPECT_TRUE(finish->canFinish);
    EXPECT_EQ(gm->boy->name, "First0");
    ExpectNear(mother->transform().position(), MotherSpawn(0));
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), bad) << "the store is reported, not rewritten";

    // The level plays on: it counts down and completes with level 0's closing moment.
    Play();
    Seconds(2);
    EXPECT_EQ(gm->timeCount, 98);
    PlayerPrefs::SetInt("ULockLevel", 0);
    ui->Complete();
    EXPECT_TRUE(AnimatorOf(gm->boy.get()).IsTriggerSet("Awake"));
    EXPECT_EQ(ErrorLines(), 1);
    // It unlocks and moves on as the level 0 it played.
    EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 1);
    ui->Next();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  }
}

TEST_F(LevelSceneTest, UIManageStartsAfterTheGameManagerSoTheLevelOpensFrozen) {
  Open(3);
  // Both start steps ran in the first frame: the countdown is chosen and the
  // briefing holds game time.
  EXPECT_EQ(gm->timeCount, 80);
  EXPECT_EQ(UIManage::instance.get(), ui);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_FALSE(ui->InterPanel->activeSelf());
  EXPECT_FALSE(ui->Conversation->activeSelf());
  EXPECT_TRUE(ui->TextPanel->activeSelf());
  Seconds(5);
  EXPECT_EQ(gm->timeCount, 80) << "nothing runs until the briefing is closed";
  Play();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(ui->TextPanel->activeSelf());
}

TEST_F(LevelSceneTest, AudioSettingsApplyWhenTheGameManagerIsCreated) {
  struct Case {
    int music, sound;  // -1: absent
    bool muted, paused;
  };
  // Nothing stored is a first run: music and sound on, as from the menu.
  const Case cases[] = {
      {-1, -1, false, false}, {1, 1, false, false}, {0, 1, true, false},
      {1, 0, false, true},  {2, 2, true, true},   {-1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + " sound " + std::to_string(c.sound));
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    AudioListener::pause = !c.paused;  // the opposite of what must come out
    if (c.music >= 0) PlayerPrefs::SetInt("Music", c.music);
    if (c.sound >= 0) PlayerPrefs::SetInt("Sound", c.sound);
    Build();
    EXPECT_EQ(music->mute, c.muted);
    EXPECT_EQ(AudioListener::pause, c.paused);
  }
}

// Every screen controller applies the stored settings the same way, so a
// scene that gives one no music source reads the same for all of them.
TEST_F(LevelSceneTest, AGameManagerWithoutItsMusicSourceIsTheScreensContentError) {
  GameObject* bare = Make("Bare");
  bare->AddComponent<GameManager>();
  Live(bare);
  EXPECT_EQ(LogCount("content error in GameManager.Awake on /Bare: field AudioSource: the screen's object carries "
                     "no music source"),
            1);
}

}  // namespace
