// Pick points at the edges a whole-level scenario does not reach: levels
// without rows, bodies that are not the mother, unlisted tags, steps entered
// out of order or twice, delayed calls on switched-off points, and content
// that lacks a field its row uses.
#include <cmath>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "guidance/footIndicator.h"
#include "levels/LevelNames.h"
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

// Tests open a level through OpenWithPoint, or set beforeLive themselves when they need other
// content, then call Enter and read the state left in the point, the held items, the finish and
// the log. The asset pointers are set in SetUp, but body is filled in by the beforeLive hook and
// stranger only by the hook in OpenWithPoint, so both stay null until a level has been opened.
class PickPointTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The two sets need different names, because MotherSet tells them apart by name and not by
    // pointer.
    cookSet = Controller("PickTestCook", {{"Forward", AnimatorParameterType::Float}});
    carrySet = Controller("PickTestCarry", {{"Forward", AnimatorParameterType::Float}});
    // Played counts by clip name, so these two names must differ for the pick sound and the
    // cooking sound to be counted apart.
    pick = Clip("pick.test");
    cooking = Clip("cook.test");
    AudioSystem::Instance().MarkPlays();
  }

  // Gives the clip 100 equal samples so that it is not empty. Ownership moves to the asset list,
  // and callers keep a plain pointer that they must not delete.
  static AudioClip* Clip(const std::string& name) {
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->SetSamples(std::vector<float>(100, 0.1f));
    return Assets::Add(std::move(c));
  }

  // The level with one pick point tagged `tag` in its content (the point
  // lives under the level object, as in the game); the briefing is closed.
  PickPointScript* OpenWithPoint(int level, const std::string& tag, int contentLevel = -1) {
    // The hook writes to this local through a reference, so it has to run before the function
    // returns. A test that opens another level must set a new hook first, as a second call here
    // does.
    PickPointScript* point = nullptr;
    beforeLive = [&] {
      // With all held items switched off first, HeldCount starts at 0 and whatever is on later was
      // put there by a step.
      for (auto& held : player->objects) held->SetActive(false);
      body = mother->AddComponent<BoxCollider>();
      // A second collider on an object that is not the mother, for checking that other bodies do
      // not start a step.
      stranger = Make("Neighbour")->AddComponent<BoxCollider>();
      stranger->gameObject().tag = "Husband";
      // The stored level and the level object that holds the point can differ: with level 1000 and
      // contentLevel 0 the point hangs under level 0. The default of -1 means both are the same.
      point = AddPoint(contentLevel >= 0 ? contentLevel : level, tag);
    };
    PlayerPrefs::SetInt("Sound", 1);  // so the sounds are heard
    Open(level);
    Play();
    return point;
  }

  // Builds a point with the fields that the tests of single steps use. Others, such as water,
  // husband, waitingLook and place, stay unset, so a test whose step needs them has to fill them
  // in or use Give. It needs the level's objects and finish to exist, so call it from beforeLive.
  PickPointScript* AddPoint(int level, const std::string& tag) {
    GameObject* g = Make(tag, LevelObject(level));
    g->tag = tag;
    g->AddComponent<AudioSource>()->playOnAwake = false;
    g->AddComponent<MeshRenderer>()->enabled = false;
    auto* point = g->AddComponent<PickPointScript>();
    // The placed object starts switched on while the panels below start hidden, so a step that
    // takes the one away or shows the others leaves a visible difference.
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
    // Without a second argument the mother's own collider enters.
    Collider* c = who ? who : body;
    // Running the call as a named runtime step means a content error inside it is logged under
    // PickPointScript.OnTriggerEnter instead of ending the test, which the test of the lacking
    // field relies on.
    Runtime::Get().RunStep(point, "OnTriggerEnter", [&] { point->OnTriggerEnter(*c); });
  }
  // Sets the pose directly, with yaw in degrees, so that a test knows exactly what an entry should
  // remember.
  void StandAt(const Vector3& position, float yaw) {
    mother->transform().SetPosition(position);
    mother->transform().SetEulerAngles({0, yaw, 0});
  }
  bool Holds(int k) { return player->objects[k]->activeSelf(); }
  int HeldCount() {
    int n = 0;
    // activeSelf adds 1 or 0, so the sum is the number of items switched on.
    for (auto& held : player->objects) n += held->activeSelf();
    return n;
  }
  // A field of the point filled in as the content would.
  void Give(PickPointScript& p, const std::string& field) {
    // Knows the fields by the names that FieldsNeeded returns. A name without a branch here fails
    // the test, so a new field asked for by the check also needs a line in this chain. Panels and
    // figures that a step is to show are given hidden.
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
  // Reads the set the animator has now, so a test sees whether a step or its delayed half has
  // changed it.
  std::string MotherSet() { return AnimatorOf(mother).runtimeAnimatorController->name; }

  // AddPoint gives cookSet as the first animation set and carrySet as the second, the one the
  // mother wears once the delayed half of level 2's stove is done.
  AnimatorController* cookSet = nullptr;
  AnimatorController* carrySet = nullptr;
  AudioClip* pick = nullptr;
  AudioClip* cooking = nullptr;
  // The mother's collider. It belongs to the opened level, so it is added again each time a test
  // resets the runtime and opens another.
  BoxCollider* body = nullptr;
  BoxCollider* stranger = nullptr;
};

TEST_F(PickPointTest, LevelsWithoutRowsOnlyRememberWhereSheStood) {
  // Out-of-range indices play level 0's content; the point still reads the stored value.
  const int levels[] = {0, 4, 6, 9, 12, 25, -1, 1000};
  // Each pass clears the runtime and the stored progress, so that nothing from the level before
  // can pass for the result of this one.
  for (int level : levels) {
    SCOPED_TRACE(level);
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    PickPointScript* point = OpenWithPoint(level, "Point", Progress::IsLevelIndex(level) ? level : 0);
    // The level may begin with either value, so the test only asks that the entry leaves it
    // unchanged.
    const bool finishBefore = finish->canFinish;
    StandAt({3, 0, -2}, 40);
    Enter(point);
    EXPECT_EQ(point->player.get(), mother);
    EXPECT_NEAR(point->savedPosition().x, 3, 1e-5);
    EXPECT_NEAR(point->savedPosition().z, -2, 1e-5);
    // The rotation is turned back into degrees before comparing, which costs some precision, hence
    // the wider tolerance than for the position.
    EXPECT_NEAR(Math::EulerAngles(point->savedRotation()).y, 40, 1e-3);
    EXPECT_EQ(HeldCount(), 0);
    EXPECT_TRUE(point->gameObject().activeSelf());
    EXPECT_TRUE(point->placedObject->activeSelf());
    EXPECT_EQ(finish->canFinish, finishBefore);
    EXPECT_EQ(Played(pick), 0);
    // No delayed call may be waiting either, as it would act after these checks have passed.
    EXPECT_FALSE(point->IsInvoking());
  }
}

TEST_F(PickPointTest, OnlyTheMotherSetsAStepGoing) {
  PickPointScript* point = OpenWithPoint(1, "Point");
  // She stands away from the origin, so a pose saved by mistake would show as x = 5 instead of 0.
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
  // Together with the line above, this shows that item 0 is on and that nothing else came with it.
  EXPECT_EQ(HeldCount(), 1);
  EXPECT_FALSE(point->placedObject->activeSelf());
  EXPECT_TRUE(finish->canFinish);
  EXPECT_FALSE(point->gameObject().activeSelf());
  // The point is already off when its sound is due; the sound is heard all the same.
  EXPECT_EQ(Played(pick), 1);
}

// Point5 is not among the tags of level 15's chain, which are Point, Point1 and Point2, yet the
// entry is still answered. The point and its placed object stay on, and the trail flag that Point
// would raise stays down.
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
  // Opening the level may have logged lines of its own; clearing them here lets the test count
  // what the entry alone writes.
  log->lines.clear();
  Enter(point);
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].text, "Count= 0");
  EXPECT_FALSE(point->cookingWaitPanel->activeSelf());
  EXPECT_EQ(MotherSet(), motherSet->name);
  EXPECT_FALSE(point->IsInvoking());
  // An entry out of turn must not advance the counter, or later spots would open before their
  // steps were done.
  EXPECT_EQ(GameManager::count, 0);
}

TEST_F(PickPointTest, WalkingInTwiceBeforeTheMealIsReadyFinishesItTwice) {
  // Level 2's stove stays on until its delayed half: each entry schedules one.
  PickPointScript* point = OpenWithPoint(2, "Point");
  StandAt({1, 0, 1}, 0);
  Enter(point);
  // Two seconds is shorter than the delay, so the stove is still on and the second entry counts as
  // well.
  Seconds(2);
  StandAt({2, 0, 2}, 0);
  Enter(point);
  EXPECT_EQ(Played(cooking), 2);
  EXPECT_EQ(Played(pick), 2) << "each entry that counts is answered with the pick sound";
  // The first entry is now 5.25 seconds old and the second 3.25, so only the first delayed half
  // has run. It switches the point off and adds the third pick sound.
  Seconds(3.25f);
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_EQ(Played(pick), 3);
  // Pinned to where she stood at the last entry.
  EXPECT_NEAR(mother->transform().position().x, 2, 1e-5);
  // The second entry is now 5.5 seconds old. Its delayed half runs although the first has already
  // switched the point off, which brings the fourth pick sound.
  Seconds(2.25f);
  EXPECT_EQ(Played(pick), 4);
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
    // The delayed half is called directly here, without an entry. An entry is what normally stores
    // the mother in the point, so the test stores her by hand.
    point->player = mother;
    point->ControlChangeLevel1919();
    EXPECT_EQ(Holds(6), level == 19);
    // In levels 22 and 23 the count is 0, so no other item is put in her hands in place of item 6.
    EXPECT_EQ(HeldCount(), level == 19 ? 1 : 0);
    EXPECT_EQ(MotherSet(), carrySet->name);
    EXPECT_FALSE(point->gameObject().activeSelf());
    EXPECT_FALSE(finish->canFinish);  // only "ControlChange" allows the finish
  }
}

TEST_F(PickPointTest, TheJugComesAlthoughItsPointWentOffAtEntry) {
  PickPointScript* point = OpenWithPoint(20, "Point1");
  // Point1 is the second step of level 20's chain, so the counter is set to the value it has after
  // one finished step.
  GameManager::count = 1;
  Enter(point);
  EXPECT_FALSE(point->gameObject().activeSelf());
  EXPECT_TRUE(finish->canFinish);
  // The two waits end at 4.75 and 5.25 seconds, one on each side of the five-second delay: the jug
  // must not come early and must not be missing afterwards.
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
  // The reference is given its field name by hand so that the logged error can say which field is
  // empty, as the check for "field placedObject" below expects.
  point->placedObject.SetFieldName("placedObject");
  Enter(point);
  // Exactly one line: the failure is reported once and sets off no further errors.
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
  // The level's countdown still loses one per second, so the failed step has not stopped the game.
  EXPECT_EQ(gm->timeCount, before - 2);
}

// A spot whose turn has not come is drawn with its waiting look, and takes
// its own look back when the chain reaches it; entering it early names the
// spot whose turn it is.
TEST_F(PickPointTest, ASpotBeforeItsTurnLooksWaitingAndSaysWhatComesFirst) {
  // Named before they are added: the asset list keys them by name.
  auto named = [](const char* name) {
    // The asset list takes ownership of the material, and the returned pointer serves to compare
    // looks by identity.
    auto m = std::make_unique<Material>();
    m->name = name;
    return Assets::Add(std::move(m));
  };
  Material* waiting = named("waiting.test");
  Material* own = named("own.test");
  PickPointScript* basket = nullptr;
  PickPointScript* washer = nullptr;
  GameObject* line = nullptr;
  // This test sets its own hook because it needs two points of the same chain and a "not yet"
  // line, which OpenWithPoint does not provide.
  beforeLive = [&] {
    for (auto& held : player->objects) held->SetActive(false);
    body = mother->AddComponent<BoxCollider>();
    basket = AddPoint(17, "Point");
    washer = AddPoint(17, "Point1");
    // Both spots get the same pair of looks, so any difference between them can come only from
    // whose turn it is.
    for (PickPointScript* p : {basket, washer}) {
      p->GetComponent<MeshRenderer>()->material = own;
      p->waitingLook = waiting;
    }
    // These words are put into the line that names the spot whose turn it is, so the text expected
    // below depends on them.
    basket->place = "the basket by the bed";
    washer->place = "the washing machine";
    line = Hidden("NotYet", nullptr);
    ui->notYetPanel = line;
    ui->notYetText = Make("NotYetText", line)->AddComponent<Text>();
  };
  Open(17);
  Play();
  // A frame passes before the looks are compared, here and again after the basket's step, so that
  // the points can bring their looks up to date.
  Frames(1);
  EXPECT_EQ(basket->GetComponent<MeshRenderer>()->material.get(), own);
  EXPECT_EQ(washer->GetComponent<MeshRenderer>()->material.get(), waiting);
  EXPECT_TRUE(washer->notItsTurn());
  Enter(washer);
  EXPECT_TRUE(line->activeSelf());
  EXPECT_EQ(ui->notYetText->text, "Not yet: first the basket by the bed.");
  EXPECT_TRUE(washer->gameObject().activeSelf()) << "nothing else happened";
  EXPECT_EQ(GameManager::count, 0);
  // Three seconds are enough for the line to go away by itself. It has to be hidden before the
  // later check that an entry in turn shows none.
  Seconds(3);
  EXPECT_FALSE(line->activeSelf());
  Enter(basket);
  Frames(1);
  // The basket's step raises the counter from 0 to 1, and that is the washer's turn.
  EXPECT_EQ(GameManager::count, 1);
  EXPECT_EQ(washer->GetComponent<MeshRenderer>()->material.get(), own);
  EXPECT_FALSE(washer->notItsTurn());
  Enter(washer);
  EXPECT_FALSE(line->activeSelf()) << "in its turn the spot runs its step, no line";
  EXPECT_EQ(GameManager::count, 2);
}

TEST_F(PickPointTest, TheRowsAskForTheCounterTheyNeed) {
  // One question to the table: does a spot with this tag find a step in this level when the
  // counter has this value?
  struct Case {
    int level;
    const char* tag;
    int counter;
    bool runs;
  };
  // Some rows ignore the counter: level 18's Point is found even at 5, while its Point1 is refused
  // at 0 and found at 1. Point9 in levels 16 and 17 has no step in their chains and is still
  // answered, and level 12 has no row for its Point.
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
  // Level 23's pouring spot and the washing line both wait for counter 3: each finds its own step.
  for (const char* tag : {"Point2", "Point3"}) {
    // FindRow needs no opened level; it looks only at the three values passed in. A row whose tag
    // is null answers any spot, so the checks below make sure that the spot's own row wins over
    // such a row.
    const PickPointScript::Row* row = PickPointScript::FindRow(23, tag, 3);
    ASSERT_NE(row, nullptr) << tag;
    ASSERT_NE(row->tag, nullptr) << tag << " ran a step meant for any spot";
    EXPECT_STREQ(row->tag, tag);
    EXPECT_EQ(row->counter, 3) << tag;
  }
}

// Every chain walked in order, as content/LEVELS.md tells it: after each step
// the trail flag, what she holds, which result and information text show and
// whether game time is held; and what she holds once its delayed half is done.
struct StepSeen {
  // Serves as the object's name, its tag and the key under which the test finds the point again,
  // so a tag may appear only once in a chain.
  const char* tag;
  bool trail;
  // The full set of held items right after the entry, before any time passes. Order does not
  // matter, since the comparison is between sets, but an item that is missing or extra fails.
  std::vector<Item> holds;
  // Empty means that no information text and no information panel may show.
  std::optional<Info> info;
  bool timeHeld;
  // Names only a result that this step newly shows; results left on by earlier steps are not
  // counted.
  Result result;
  // What she holds 5.25 seconds later. For level 10 the first list is empty and this one has the
  // milk glass, because the glass comes with the delayed half.
  std::vector<Item> holdsLater;
};
// The steps stand in the order they are walked. The test does not set the counter itself, so each
// step depends on the ones before it having advanced it.
struct ChainCase {
  int level;
  std::vector<StepSeen> steps;
};

const std::vector<ChainCase>& Chains() {
  using I = Item;
  constexpr Result none = Result::None;
  constexpr std::optional<Info> noText;
  // Built once, on the first call, and then shared by reference.
  static const std::vector<ChainCase> chains = {
      {1, {{"Point", false, {I::LaundryBasket}, noText, false, none, {I::LaundryBasket}}}},
      {2, {{"Point", false, {I::FryingPan}, noText, false, none, {I::FryingPan}}}},
      {3, {{"Point", true, {I::ToyBox}, noText, false, none, {I::ToyBox}}}},
      {10, {{"Point", false, {}, noText, false, none, {I::MilkGlass}}}},
      {13, {{"Point", true, {}, noText, false, none, {I::SoupPot}}}},
      {15,
       {{"Point", true, {I::Bucket}, noText, false, none, {I::Bucket}},
        {"Point1", true, {I::Bucket, I::Detergent}, noText, false, none, {I::Bucket, I::Detergent}},
        {"Point2", false, {I::SoapyBucket}, Info::ScrubTheBathtub, true, none, {I::SoapyBucket}}}},
      {16, {{"Point", true, {}, Info::MedicineToYourSon, true, none, {I::Medicine}}}},
      {17,
       {{"Point", false, {I::LaundryBasket}, noText, false, none, {I::LaundryBasket}},
        {"Point1", true, {}, Info::CookLunch, true, none, {}},
        {"Point2", false, {}, noText, false, none, {I::FryingPan}}}},
      {18,
       {{"Point", true, {}, Info::StoveForBreakfast, true, none, {}},
        {"Point1", false, {}, noText, false, none, {I::FryingPan}},
        {"Point2", true, {}, Info::TakeTheLunchBox, true, Result::BreakfastServed, {}},
        {"Point3", false, {I::LunchBox}, noText, false, none, {I::LunchBox}}}},
      {19,
       {{"Point", true, {}, noText, false, none, {I::MilkGlass}},
        {"Point1", false, {}, Info::BasketAfterMilk, true, Result::MilkServed, {}},
        {"Point2", true, {I::LaundryBasket}, noText, false, none, {I::LaundryBasket}},
        {"Point3", false, {}, Info::CookDinner, true, Result::ClothesOnLine, {}},
        {"Point4", true, {}, noText, false, none, {I::SoupPot}},
        {"Point5", false, {}, Info::DinnerServed, true, Result::DinnerServed, {}}}},
      {20,
       {{"Point", true, {}, Info::SqueezeTheOranges, false, none, {I::Oranges}},
        {"Point1", false, {}, noText, false, none, {I::JuiceJug}}}},
      {21,
       {{"Point", true, {}, Info::CarryHerToBed, false, none, {I::LittleGirl}},
        {"Point1", false, {I::LittleGirl}, noText, false, none, {I::LittleGirl}},
        {"Point2", true, {}, noText, false, Result::GirlAsleep, {}}}},
      {22,
       {{"Point", true, {}, Info::TrashToTheBin, false, none, {I::TrashBag}},
        {"Point1", false, {I::WateringCan}, Info::BasketAfterTrash, true, Result::TrashInBin, {I::WateringCan}},
        {"Point2", true, {I::WateringCan, I::LaundryBasket}, noText, false, none, {I::WateringCan, I::LaundryBasket}},
        {"Point3", false, {I::WateringCan}, Info::CookDinner, true, Result::ClothesOnLine, {I::WateringCan}},
        {"Point4", true, {I::WateringCan}, noText, false, none, {I::WateringCan}},
        {"Point5", false, {I::WateringCan}, Info::DinnerServed, true, Result::DinnerServed, {I::WateringCan}}}},
      {23,
       {{"Point9", false, {}, Info::FillABucketFirst, false, none, {}},
        {"Point", true, {}, noText, false, none, {}},
        {"Point1", false, {I::Chlorine}, Info::PourTheChlorine, false, none, {I::Chlorine}},
        {"Point2", false, {I::Chlorine}, noText, false, none, {I::Chlorine}}}},
      {24,
       {{"Point", true, {I::PaintRoller}, Info::PaintTheWall, false, none, {I::PaintRoller}},
        {"Point1", false, {}, Info::PainterIsWaiting, false, Result::PaintedWall, {}},
        {"Point2", false, {}, Info::GreetYourHusband, false, none, {}},
        {"Point3", false, {}, noText, false, none, {}}}},
  };
  return chains;
}

TEST_F(PickPointTest, EveryChainDoesWhatItsLevelSaysStepByStep) {
  for (const ChainCase& chain : Chains()) {
    SCOPED_TRACE("level " + std::to_string(chain.level));
    Runtime::Get().Reset();
    PlayerPrefs::DeleteAll();
    log->lines.clear();
    // Points are kept by tag so that the walk below can find the one each step enters.
    std::map<std::string, PickPointScript*> points;
    beforeLive = [&] {
      for (auto& held : player->objects) held->SetActive(false);
      body = mother->AddComponent<BoxCollider>();
      for (const StepSeen& step : chain.steps) {
        GameObject* g = Make(step.tag, LevelObject(chain.level));
        g->tag = step.tag;
        g->AddComponent<AudioSource>()->playOnAwake = false;
        g->AddComponent<MeshRenderer>();
        PickPointScript* point = g->AddComponent<PickPointScript>();
        // The point gets just the fields the check asks for. If a step uses one that the check
        // forgets, an error line appears and the count at the end of the chain fails.
        for (const std::string& f : PickPointScript::FieldsNeeded(chain.level, step.tag)) Give(*point, f);
        points[step.tag] = point;
      }
      auto* extras = Make("Extras", LevelObject(chain.level))->AddComponent<DestroyPickupPoints>();
      // Steps may reach into this list by index, so it is filled with seven objects; too short a
      // list would end a step with a content error.
      for (int i = 0; i < 7; ++i) extras->pickPOints.Add(Make("Extra" + std::to_string(i), LevelObject(chain.level)));
      auto* dialog = Make("Dialog")->AddComponent<DialogText>();
      dialog->sentences.Add("Hush.");
      dialog->text = Make("DialogLine", ui->Conversation.get())->AddComponent<Text>();
      dialog->continueButton = Hidden("Continue", ui->Conversation.get());
    };
    Open(chain.level);
    Play();
    Seconds(3.25f);  // the husband figures are found
    // Collects the indices of the items that are on, so that a failure prints exactly which ones
    // differ.
    auto heldNow = [&] {
      std::set<int> held;
      for (int k = 0; k < player->objects.Length(); ++k)
        if (player->objects[k]->activeSelf()) held.insert(k);
      return held;
    };
    auto indices = [](const std::vector<Item>& items) {
      std::set<int> out;
      for (Item i : items) out.insert(IndexOf(i));
      return out;
    };
    // The clothes on the line have an object of their own instead of an entry in obj, so that
    // index is redirected. The loops over results end with it and therefore rely on it being the
    // highest index.
    auto resultObject = [&](int k) {
      return k == IndexOf(Result::ClothesOnLine) ? ui->level12cloths.get() : ui->obj[k].get();
    };
    for (const StepSeen& step : chain.steps) {
      SCOPED_TRACE(step.tag);
      // As the player left the last panel: closed, every text hidden, time running.
      ui->Panelhide();
      for (int k = 0; k < ui->InterText.Length(); ++k) ui->InterText[k]->SetActive(false);
      // Earlier results may still be showing, so the ones already on are noted and left out of the
      // comparison after the entry.
      std::set<int> resultsBefore;
      for (int k = 0; k <= IndexOf(Result::ClothesOnLine); ++k)
        if (resultObject(k)->activeSelf()) resultsBefore.insert(k);

      // The checks that follow come before any time passes, so they see the entry's own effects
      // and not those of its delayed half.
      Enter(points[step.tag]);
      EXPECT_EQ(footIndicator::FootOutBool, step.trail) << "the trail flag";
      EXPECT_EQ(heldNow(), indices(step.holds)) << "what she holds";
      std::set<int> texts;
      for (int k = 0; k < ui->InterText.Length(); ++k)
        if (ui->InterText[k]->activeSelf()) texts.insert(k);
      EXPECT_EQ(texts, step.info ? std::set<int>{IndexOf(*step.info)} : std::set<int>{}) << "the information text";
      EXPECT_EQ(ui->InterPanel->activeSelf(), step.info.has_value()) << "the information panel";
      EXPECT_EQ(Time::timeScale == 0, step.timeHeld) << "game time held";
      std::set<int> resultsNew;
      for (int k = 0; k <= IndexOf(Result::ClothesOnLine); ++k)
        if (resultObject(k)->activeSelf() && !resultsBefore.count(k)) resultsNew.insert(k);
      EXPECT_EQ(resultsNew, step.result == Result::None ? std::set<int>{} : std::set<int>{IndexOf(step.result)})
          << "the result shown";

      // Closing the panel lets game time run again where the text had stopped it; the wait that
      // follows needs a running clock.
      ui->Panelhide();
      Seconds(5.25f);  // every delayed half is done
      EXPECT_EQ(heldNow(), indices(step.holdsLater)) << "what she holds after the delayed half";
    }
    EXPECT_EQ(ErrorLines(), 0) << (log->lines.empty() ? "" : log->lines.back().text);
  }
}

// The content check asks each point for what its steps use. A point given
// exactly that runs its row and the delayed half without a content error.
TEST_F(PickPointTest, APointGivenWhatTheCheckAsksForRunsItsWholeStep) {
  int rowsRun = 0;
  for (int level = 1; level <= 24; ++level) {
    for (const char* tag : {"Point", "Point1", "Point2", "Point3", "Point4", "Point5", "Point9"}) {
      // Looks for the lowest counter from 0 to 5 at which the spot has a step. Level 18's Point1
      // fails at 0 and stops at 1; a spot with no step runs on to 6 and is skipped.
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
      // The spot stands alone here, without the earlier ones of its chain, so the counter is set
      // to the value found above.
      GameManager::count = counter;
      Enter(point);
      // Eight seconds outlast the five-second delay. The panel is closed before each second and
      // not just once, because the delayed half may open a text too.
      for (int i = 0; i < 8; ++i) {
        ui->Panelhide();  // as the player closes any text that holds the clock
        Seconds(1);
      }
      EXPECT_EQ(ErrorLines(), 0) << (log->lines.empty() ? "" : log->lines.back().text);
      ++rowsRun;
    }
  }
  // Guards against a pass that proves nothing: if FindRow stopped finding steps, the loops would
  // skip every spot and report no error.
  EXPECT_GE(rowsRun, 60);  // every task spot of the table was tried
}

}  // namespace
