// Pick points at the edges a whole-level scenario does not reach: levels
// without rows, bodies that are not the mother, unlisted tags, steps entered
// out of order or twice, delayed calls on switched-off points, and content
// that lacks a field its row uses.
#include <cmath>

#include "guidance/footIndicator.h"
#include "level/LevelScene.h"
#include "mission/DestroyPickupPoints.h"
#include "mission/PickPointScript.h"
#include "story/DialogText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "progress/Progress.h"

namespace {

class PickPointTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    cookSet = Controller("PickTestCook", {{"Forward", AnimatorParameterType::Float}});
    carrySet = Controller("PickTestCarry", {{"Forward", AnimatorParameterType::Float}});
    pick = Clip("pick.test");
    cooking = Clip("cook.test");
    AudioSystem::Instance().MarkPlays();
  }

  static AudioClip* Clip(const std::string& name) {
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->samples.assign(100, 0.1f);
    return Assets::Add(std::move(c));
  }

  // The level with one pick point tagged `tag` in its content (the point
  // lives under the level object, as in the game); the briefing is closed.
  PickPointScript* OpenWithPoint(int level, const std::string& tag, int contentLevel = -1) {
    PickPointScript* point = nullptr;
    beforeLive = [&] {
      for (auto& held : player->objects) held->SetActive(false);
      body = mother->AddComponent<BoxCollider>();
      stranger = Make("Neighbour")->AddComponent<BoxCollider>();
      stranger->gameObject().tag = "Husband";
      point = AddPoint(contentLevel >= 0 ? contentLevel : level, tag);
    };
    PlayerPrefs::SetInt("Sound", 1);  // so the sounds are heard
    Open(level);
    Play();
    return point;
  }

  PickPointScript* AddPoint(int level, const std::string& tag) {
    GameObject* g = Make(tag, LevelObject(level));
    g->tag = tag;
    g->AddComponent<AudioSource>()->playOnAwake = false;
    g->AddComponent<MeshRenderer>()->enabled = false;
    auto* point = g->AddComponent<PickPointScript>();
    point->placedObject = Make("Placed", LevelObject(level));
    point->finishPoint = finish;
    point->animcontroller = cookSet;
    point->animcontroller2nd = carrySet;
    point->pickSound = pick;
    point->foodMakeSound = cooking;
    point->cookingWaitPanel = Hidden("CookingPanel", nullptr);
    point->smoke = Hidden("Smoke", nullptr);
    point->foodMakeBar = Hidden("FoodMakeBar", nullptr);
    return point;
  }

  // The mother walks in from wherever she stands, as the physics would report it.
  void Enter(PickPointScript* point, Collider* who = nullptr) {
    Collider* c = who ? who : body;
    Runtime::Get().RunStep(point, "OnTriggerEnter", [&] { point->OnTriggerEnter(*c); });
  }
  void StandAt(const Vector3& position, float yaw) {
    mother->transform().SetPosition(position);
    mother->transform().SetEulerAngles({0, yaw, 0});
  }
  bool Holds(int k) { return player->objects[k]->activeSelf(); }
  int HeldCount() {
    int n = 0;
    for (auto& held : player->objects) n += held->activeSelf();
    return n;
  }
  // A field of the point filled in as the content would.
  void Give(PickPointScript& p, const std::string& field) {
    if (field == "finishPoint") p.finishPoint = finish;
    else if (field == "animcontroller") p.animcontroller = cookSet;
    else if (field == "animcontroller2nd") p.animcontroller2nd = carrySet;
    else if (field == "lev23AnimControler") p.lev23AnimControler = carrySet;
    else if (field == "lev24AnimControler") p.lev24AnimControler = cookSet;
    else if (field == "pickSound") p.pickSound = pick;
    else if (field == "foodMakeSound") p.foodMakeSound = cooking;
    else if (field == "placedObject") p.placedObject = Make("Placed");
    else if (field == "chlroine") p.chlroine = Make("Chlorine");
    else if (field == "water") p.water = Hidden("Water", nullptr);
    else if (field == "cookingWaitPanel") p.cookingWaitPanel = Hidden("CookingPanel", nullptr);
    else if (field == "smoke") p.smoke = Hidden("Smoke", nullptr);
    else if (field == "foodMakeBar") p.foodMakeBar = Hidden("FoodMakeBar", nullptr);
    else if (field == "image") p.image = Hidden("Fade", nullptr);
    else if (field == "momNewSpawner") p.momNewSpawner = Make("NewSpawn");
    else if (field == "child") p.child = Make("Child");
    else if (field == "endLevelNextBtn") p.endLevelNextBtn = Make("Next");
    else if (field == "husband") p.husband = Hidden("Husband", nullptr);
    else if (field == "mainInblue") p.mainInblue = Make("Painter");
    else ADD_FAILURE() << "the check asks for an unknown field " << field;
  }
  int Played(const AudioClip* clip) { return AudioSystem::Instance().PlayedCount(clip->name); }
  std::string MotherSet() { return AnimatorOf(mother).runtimeAnimatorController->name; }

  AnimatorController* cookSet = nullptr;
  AnimatorController* carrySet = nullptr;
  AudioClip* pick = nullptr;
  AudioClip* cooking = nullptr;
  BoxCollider* body = nullptr;
  BoxCollider* stranger = nullptr;
};

TEST_F(PickPointTest, LevelsWithoutRowsOnlyRememberWhereSheStood) {
  // Out-of-range indices play level 0's content; the point still reads the stored value.
  const int levels[] = {0, 4, 6, 9, 12, 25, -1, 1000};
  for (int level : levels) {
    SCOPED_TRACE(level);
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    PickPointScript* point = OpenWithPoint(level, "Point", Progress::IsLevelIndex(level) ? level : 0);
    const bool finishBefore = finish->canFinish;
    StandAt({3, 0, -2}, 40);
    Enter(point);
    EXPECT_EQ(point->player.get(), mother);
    EXPECT_NEAR(point->savedPosition().x, 3, 1e-5);
    EXPECT_NEAR(point->savedPosition().z, -2, 1e-5);
    EXPECT_NEAR(Math::EulerAngles(point->savedRotation()).y, 40, 1e-3);
    EXPECT_EQ(HeldCount(), 0);
    EXPECT_TRUE(point->gameObject().activeSelf());
    EXPECT_TRUE(point->placedObject->activeSelf());
    EXPECT_EQ(finish->canFinish, finishBefore);
    EXPECT_EQ(Played(pick), 0);
    EXPECT_FALSE(point->IsInvoking());
  }
}

TEST_F(PickPointTest, OnlyTheMotherSetsAStepGoing) {
  PickPointScript* point = OpenWithPoint(1, "Point");
  StandAt({5, 0, 5}, 90);
  Enter(point, stranger);
  EXPECT_TRUE(point->player.missing());
  EXPECT_NEAR(point->savedPosition().x, 0, 1e-6);  // the pose of no entry at all
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_TRUE(point->gameObject().activeSelf());
  EXPECT_FALSE(finish->canFinish);
}

TEST_F(PickPointTest, LevelOneTakesTheBasketAndLetsHerFinish) {
  PickPointScript* point = OpenWithPoint(1, "Point");
  Enter(point);
  EXPECT_TRUE(Holds(0));
  EXPECT_EQ(HeldCount(), 1);
  EXPECT_FALSE(point->placedObject->activeSelf());
  EXPECT_TRUE(finish->canFinish);
  EXPECT_FALSE(point->gameObject().activeSelf());
  // The point is already off when its sound is due; the sound is heard all the same.
  EXPECT_EQ(Played(pick), 1);
}

TEST_F(PickPointTest, LevelFifteenAnswersAnUnlistedTagWithTheSoundAlone) {
  PickPointScript* point = OpenWithPoint(15, "Point5");
  Enter(point);
  EXPECT_EQ(Played(pick), 1);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_TRUE(point->gameObject().activeSelf());
  EXPECT_TRUE(point->placedObject->activeSelf());
  EXPECT_FALSE(footIndicator::FootOutBool);
}

TEST_F(PickPointTest, LevelSeventeensStoveBeforeItsTurnOnlyLogsTheCounter) {
  PickPointScript* point = OpenWithPoint(17, "Point2");
  log->lines.clear();
  Enter(point);
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].text, "Count= 0");
  EXPECT_FALSE(point->cookingWaitPanel->activeSelf());
  EXPECT_EQ(MotherSet(), motherSet->name);
  EXPECT_FALSE(point->IsInvoking());
  EXPECT_EQ(GameManager::count, 0);
}

TEST_F(PickPointTest, WalkingInTwiceBeforeTheMealIsReadyFinishesItTwice) {
  // Level 2's stove stays on until its delayed half: each entry schedules one.
  PickPointScript* point = OpenWithPoint(2, "Point");
  StandAt({1, 0, 1}, 0);
  Enter(point);
  Seconds(2);
  StandAt({2, 0, 2}, 0);
  Enter(point);
  EXPECT_EQ(Played(cooking), 2);
  Seconds(3.25f);
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_EQ(Played(pick), 1);
  // Pinned to where she stood at the last entry.
  EXPECT_NEAR(mother->transform().position().x, 2, 1e-5);
  Seconds(2.25f);
  EXPECT_EQ(Played(pick), 2);
  EXPECT_TRUE(Holds(1));
  EXPECT_EQ(MotherSet(), carrySet->name);
  EXPECT_FALSE(point->cookingWaitPanel->activeSelf());
}

TEST_F(PickPointTest, TheEveningDinnerGoesIntoHerHandsOnlyInLevelNineteen) {
  for (int level : {19, 22, 23}) {
    SCOPED_TRACE(level);
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    PickPointScript* point = OpenWithPoint(level, "Point4");
    point->player = mother;
    point->ControlChangeLevel1919();
    EXPECT_EQ(Holds(6), level == 19);
    EXPECT_EQ(HeldCount(), level == 19 ? 1 : 0);
    EXPECT_EQ(MotherSet(), carrySet->name);
    EXPECT_FALSE(point->gameObject().activeSelf());
    EXPECT_FALSE(finish->canFinish);  // only "ControlChange" allows the finish
  }
}

TEST_F(PickPointTest, TheJugComesAlthoughItsPointWentOffAtEntry) {
  PickPointScript* point = OpenWithPoint(20, "Point1");
  GameManager::count = 1;
  Enter(point);
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_TRUE(finish->canFinish);
  Seconds(4.75f);
  EXPECT_FALSE(Holds(17));
  Seconds(0.5f);
  EXPECT_TRUE(Holds(17));
  EXPECT_TRUE(Logged("will place the jug in her hand"));
  EXPECT_FALSE(point->cookingWaitPanel->activeSelf());
}

TEST_F(PickPointTest, APointLackingAFieldItsRowUsesLogsOneLineAndTheLevelGoesOn) {
  PickPointScript* point = OpenWithPoint(1, "Point");
  point->placedObject = nullptr;
  point->placedObject.SetFieldName("placedObject");
  Enter(point);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(LoggedContaining("PickPointScript.OnTriggerEnter"));
  EXPECT_TRUE(LoggedContaining("field placedObject"));
  // The step stopped where the content failed: the basket is in her hands,
  // nothing after the failing action happened.
  EXPECT_TRUE(Holds(0));
  EXPECT_FALSE(finish->canFinish);
  EXPECT_TRUE(point->gameObject().activeSelf());
  // The level itself runs on.
  const int before = gm->timeCount;
  Seconds(2);
  EXPECT_EQ(gm->timeCount, before - 2);
}

// A spot whose turn has not come is drawn with its waiting look, and takes
// its own look back when the chain reaches it; entering it early names the
// spot whose turn it is.
TEST_F(PickPointTest, ASpotBeforeItsTurnLooksWaitingAndSaysWhatComesFirst) {
  Material* waiting = Assets::Add(std::make_unique<Material>());
  waiting->name = "waiting.test";
  Material* own = Assets::Add(std::make_unique<Material>());
  own->name = "own.test";
  PickPointScript* basket = nullptr;
  PickPointScript* washer = nullptr;
  GameObject* line = nullptr;
  beforeLive = [&] {
    for (auto& held : player->objects) held->SetActive(false);
    body = mother->AddComponent<BoxCollider>();
    basket = AddPoint(17, "Point");
    washer = AddPoint(17, "Point1");
    for (PickPointScript* p : {basket, washer}) {
      p->GetComponent<MeshRenderer>()->material = own;
      p->waitingLook = waiting;
    }
    basket->place = "the basket by the bed";
    washer->place = "the washing machine";
    line = Hidden("NotYet", nullptr);
    ui->notYetPanel = line;
    ui->notYetText = Make("NotYetText", line)->AddComponent<Text>();
  };
  Open(17);
  Play();
  Frames(1);
  EXPECT_EQ(basket->GetComponent<MeshRenderer>()->material.get(), own);
  EXPECT_EQ(washer->GetComponent<MeshRenderer>()->material.get(), waiting);
  EXPECT_TRUE(washer->notItsTurn());
  Enter(washer);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(ui->notYetText->text, "Not yet: first the basket by the bed.");
  EXPECT_TRUE(washer->gameObject().activeSelf()) << "nothing else happened";
  EXPECT_EQ(GameManager::count, 0);
  Seconds(3);
  EXPECT_FALSE(line->activeSelf());
  Enter(basket);
  Frames(1);
  EXPECT_EQ(GameManager::count, 1);
  EXPECT_EQ(washer->GetComponent<MeshRenderer>()->material.get(), own);
  EXPECT_FALSE(washer->notItsTurn());
  Enter(washer);
  EXPECT_FALSE(line->activeSelf()) << "in its turn the spot runs its step, no line";
  EXPECT_EQ(GameManager::count, 2);
}

TEST_F(PickPointTest, TheRowsAskForTheCounterTheyNeed) {
  struct Case {
    int level;
    const char* tag;
    int counter;
    bool runs;
  };
  const Case cases[] = {
      {18, "Point", 5, true},    {18, "Point1", 0, false}, {18, "Point1", 1, true},  {18, "Point3", 2, false},
      {19, "Point3", 3, true},   {22, "Point5", 5, true},  {23, "Point5", 4, false}, {23, "Point2", 3, true},
      {23, "Point3", 3, true},   {23, "Point", 0, false},  {23, "Point9", 7, true},  {24, "Point3", 3, true},
      {24, "Point4", 4, false},  {17, "Point9", 0, true},  {16, "Point9", 9, true},  {12, "Point", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.tag + " at " + std::to_string(c.counter));
    EXPECT_EQ(PickPointScript::FindRow(c.level, c.tag, c.counter) != nullptr, c.runs);
  }
  // Level 23's pouring spot and the washing line both wait for counter 3; the pouring row comes first.
  EXPECT_NE(PickPointScript::FindRow(23, "Point2", 3), PickPointScript::FindRow(23, "Point3", 3));
}

// The content check asks each point for what its steps use. A point given
// exactly that runs its row and the delayed half without a content error.
TEST_F(PickPointTest, APointGivenWhatTheCheckAsksForRunsItsWholeStep) {
  int rowsRun = 0;
  for (int level = 1; level <= 24; ++level) {
    for (const char* tag : {"Point", "Point1", "Point2", "Point3", "Point4", "Point5", "Point9"}) {
      int counter = 0;
      while (counter <= 5 && !PickPointScript::FindRow(level, tag, counter)) ++counter;
      if (counter > 5) continue;
      SCOPED_TRACE(std::to_string(level) + " " + tag);
      Runtime::Get().Reset();
      PlayerPrefs::DeleteAll();
      log->lines.clear();
      PickPointScript* point = nullptr;
      beforeLive = [&] {
        for (auto& held : player->objects) held->SetActive(false);
        body = mother->AddComponent<BoxCollider>();
        GameObject* g = Make(tag, LevelObject(level));
        g->tag = tag;
        g->AddComponent<AudioSource>()->playOnAwake = false;
        g->AddComponent<MeshRenderer>();
        point = g->AddComponent<PickPointScript>();
        for (const std::string& f : PickPointScript::FieldsNeeded(level, tag)) Give(*point, f);
        auto* extras = Make("Extras", LevelObject(level))->AddComponent<DestroyPickupPoints>();
        for (int i = 0; i < 7; ++i) extras->pickPOints.Add(Make("Extra" + std::to_string(i), LevelObject(level)));
        auto* dialog = Make("Dialog")->AddComponent<DialogText>();
        dialog->sentences.Add("Hush.");
        dialog->text = Make("DialogLine", ui->Conversation.get())->AddComponent<Text>();
        dialog->continueButton = Hidden("Continue", ui->Conversation.get());
      };
      Open(level);
      Play();
      Seconds(3.25f);  // the husband figures are found
      GameManager::count = counter;
      Enter(point);
      for (int i = 0; i < 8; ++i) {
        ui->Panelhide();  // as the player closes any text that holds the clock
        Seconds(1);
      }
      EXPECT_EQ(ErrorLines(), 0) << (log->lines.empty() ? "" : log->lines.back().text);
      ++rowsRun;
    }
  }
  EXPECT_GE(rowsRun, 60);  // every task spot of the table was tried
}

}  // namespace
