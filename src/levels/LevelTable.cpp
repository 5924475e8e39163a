// The 25 levels, one row each: the clock, who is there, what the end shows,
// the trail and the arrow, and the task steps in the order the mission goes.
// content/LEVELS.md tells the same missions in words, with the same names.
#include "levels/LevelTable.h"

#include <array>
#include <cstring>

#include "progress/Progress.h"

namespace {
using S = TaskSteps;
constexpr const char* kAny = nullptr;
constexpr int kAlways = TaskStep::kAlways;

// ---- Steps shared by several levels ----

// Levels 2 and 7: the meal on the stove; 5 s later she carries it ("ControlChange").
void cookAndServe(S& s) {
  s.swap(AnimSet::Step); s.pin(); s.cook(); s.hold(Item::FryingPan); s.placedOff(); s.later(5, "ControlChange");
}
// "Point2" of levels 19 and 22: the husband's beacon goes, the washing line's shows.
void takeTheBasket(S& s) {
  s.step(3); s.extraPoint(5, false); s.extraPoint(4, true); s.hold(Item::LaundryBasket); s.placedOff();
  s.pickSoundPlay(); s.pointOff(); s.trailOn();
}
// The evening's closing steps of levels 19, 22 and 23: washing on the line,
// dinner cooked, dinner served.
void hangTheWashing(S& s) {
  s.step(4); s.pointOff(); s.result(Result::ClothesOnLine); s.dropOutcome(Item::LaundryBasket);
  s.info(Info::CookDinner); s.pause(Info::CookDinner); s.trailOff();
}
void cookDinner(S& s) {
  s.step(5); s.show(Figure::HusbandAtTable); s.extraPoint(5, true); s.swap(AnimSet::Step); s.pin(); s.cook();
  s.later(5, "ControlChangeLevel1919"); s.trailOn();
}
void serveDinner(S& s) {
  s.result(Result::DinnerServed); s.dropOutcome(Item::SoupPot); s.swap(AnimSet::Step); s.step(0);
  s.drop(Item::SoupPot); s.pointOff(); s.info(Info::DinnerServed); s.pause(Info::DinnerServed); s.trailOff();
  s.extraPoint(6, true); s.allowFinish();
}

const std::array<LevelRow, Progress::kLevelCount>& Rows() {
  static const std::array<LevelRow, Progress::kLevelCount> rows = {{
      // 0: wake the children in their beds.
      {.level = 0, .countdown = 100, .finishFromStart = true, .companions = {.boy = 0, .girl = 1},
       .atTheEnd = {.wakes = {Companion::Boy, Companion::Girl}}},

      // 1: the children's laundry basket to the washing machine.
      {.level = 1, .countdown = 80, .arrowStepDoorway = true,
       .steps = {{kAny, kAlways, [](S& s) { s.hold(Item::LaundryBasket); finishStep(s); }}}},

      // 2: breakfast on the stove, served on the table.
      {.level = 2, .countdown = 100, .atTheEnd = {.shows = Result::BreakfastServed, .leavesHands = Item::FryingPan},
       .steps = {{kAny, kAlways, cookAndServe}}},

      // 3: the toy box to the children's shelf.
      {.level = 3, .countdown = 80, .trail = Trail::SevenTrails,
       .steps = {{kAny, kAlways, [](S& s) { s.hold(Item::ToyBox); s.trailOn(); finishStep(s); }}}},

      // 4: wake the children on the sofa.
      {.level = 4, .countdown = 80, .finishFromStart = true, .companions = {.sofaChildren = true},
       .atTheEnd = {.wakes = {Companion::SofaBoy, Companion::SofaGirl}}},

      // 5: the mop from the laundry; she mops from then on.
      {.level = 5, .countdown = 70, .atTheEnd = {.mopSet = true},
       .steps = {{kAny, kAlways, [](S& s) { s.hold(Item::Mop); finishStep(s); }}}},

      // 6: wake the husband.
      {.level = 6, .countdown = 60, .finishFromStart = true, .companions = {.husband = 0},
       .atTheEnd = {.wakes = {Companion::Husband}}, .arrowStepDoorway = true},

      // 7: lunch on the stove, served on the table.
      {.level = 7, .countdown = 100, .atTheEnd = {.shows = Result::BreakfastServed, .leavesHands = Item::FryingPan},
       .arrowStepDoorway = true, .steps = {{kAny, kAlways, cookAndServe}}},

      // 8: the lunch box to the husband at the door.
      {.level = 8, .countdown = 80,
       .steps = {{kAny, kAlways, [](S& s) { s.hold(Item::LunchBox); finishStep(s); }}}},

      // 9: the parcel at the front door.
      {.level = 9, .countdown = 80, .finishFromStart = true},

      // 10: a glass of milk for the son who cannot sleep.
      {.level = 10, .countdown = 100, .companions = {.boy = 0},
       .atTheEnd = {.shows = Result::MilkServed, .leavesHands = Item::MilkGlass, .wakes = {Companion::Boy}},
       .steps = {{kAny, kAlways, [](S& s) { s.pin(); s.later(0.1f, "ControlChange"); }}},
       .later = {{"ControlChange", [](S& s) { s.hold(Item::MilkGlass); }}}},

      // 11: the clean washing out to the line.
      {.level = 11, .countdown = 80, .atTheEnd = {.shows = Result::ClothesOnLine, .leavesHands = Item::LaundryBasket},
       .steps = {{kAny, kAlways, [](S& s) {
         s.hold(Item::LaundryBasket); s.placedOff(); s.allowFinish(); s.pickSoundPlay(); s.pointOff();
       }}}},

      // 12: turn off the garden tap.
      {.level = 12, .countdown = 70, .finishFromStart = true, .arrowStepDoorway = true},

      // 13: dinner on the stove, served on the table.
      {.level = 13, .countdown = 100, .atTheEnd = {.shows = Result::DinnerServed, .leavesHands = Item::SoupPot},
       .trail = Trail::SwapAtSignal,
       .steps = {{kAny, kAlways, [](S& s) {
         s.swap(AnimSet::Step); s.pin(); s.cook(); s.later(5, "ControlChange"); s.trailOn();
       }}},
       .later = {{"ControlChange", [](S& s) { s.hold(Item::SoupPot); }}}},

      // 14: flowers from the garden into the vase.
      {.level = 14, .countdown = 80, .atTheEnd = {.shows = Result::FlowerVase, .leavesHands = Item::Flowers},
       .steps = {{kAny, kAlways, [](S& s) { s.hold(Item::Flowers); finishStep(s); }}}},

      // 15: bucket and detergent, soapy water at the sink, then the tub; in any order.
      {.level = 15, .countdown = 90, .trail = Trail::FirstAtSignal, .arrowLooksAt = {"Point", "Point1", "Point2"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.hold(Item::Bucket); s.placedOff(); s.pointOff(); s.trailOn(); s.pickSoundPlay();
            }},
           {"Point1", kAlways, [](S& s) { s.hold(Item::Detergent); s.placedOff(); s.pointOff(); s.pickSoundPlay(); }},
           {"Point2", kAlways, [](S& s) {
              s.drop(Item::Bucket); s.drop(Item::Detergent); s.hold(Item::SoapyBucket); s.placedOff(); s.pointOff();
              s.trailOff(); s.allowFinish(); s.info(Info::ScrubTheBathtub); s.pause(Info::ScrubTheBathtub);
              s.pickSoundPlay();
            }},
           {kAny, kAlways, [](S& s) { s.pickSoundPlay(); }},
       }},

      // 16: medicine for the son with a fever.
      {.level = 16, .countdown = 100, .companions = {.boy = 0}, .atTheEnd = {.wakes = {Companion::Boy}},
       .trail = Trail::SwapAtSignal,
       .steps = {{kAny, kAlways, [](S& s) {
         s.swap(AnimSet::Step); s.pin(); s.trailOn(); s.later(1, "ControlChange"); s.info(Info::MedicineToYourSon);
         s.pause(Info::MedicineToYourSon);
       }}},
       .later = {{"ControlChange", [](S& s) { s.hold(Item::Medicine); }}}},

      // 17: the basket into the washing machine, then lunch on the stove.
      {.level = 17, .countdown = 80, .trail = Trail::ThreeTrails, .arrowLooksAt = {"Point", "Point1", "Point2"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.hold(Item::LaundryBasket); s.placedOff(); s.pointOff(); s.logCount();
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.drop(Item::LaundryBasket); s.placedOff(); s.pointOff(); s.trailOn(); s.info(Info::CookLunch);
              s.pause(Info::CookLunch); s.logCount();
            }},
           {"Point2", 2, [](S& s) {
              s.swap(AnimSet::Step); s.pin(); s.cook(); s.later(5, "ControlChange"); s.trailOff(); s.step(0);
              s.logCount();
            }},
           {kAny, kAlways, [](S& s) { s.logCount(); }},
       },
       .later = {{"ControlChange", [](S& s) { s.hold(Item::FryingPan); }}}},

      // 18: the husband's breakfast, served, then his lunch box at the door.
      {.level = 18, .countdown = 130, .companions = {.husband = 0, .husbandLeaves = true},
       .atTheEnd = {.shows = Result::BreakfastServed, .leavesHands = Item::FryingPan, .wakes = {Companion::Husband}},
       .trail = Trail::SixTrails, .arrowLooksAt = {"Point", "Point1", "Point2", "Point3"}, .hiddenExtras = {0},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.pointOff(); s.trailOn(); s.info(Info::StoveForBreakfast); s.pause(Info::StoveForBreakfast);
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.swap(AnimSet::Step); s.pin(); s.cook(); s.later(5, "ControlChangeLevel19"); s.trailOff();
            }},
           {"Point2", 2, [](S& s) {
              s.step(3); s.result(Result::BreakfastServed); s.swap(AnimSet::Step); s.drop(Item::FryingPan);
              s.hide(Figure::HusbandAtTable); s.pointOff(); s.trailOn(); s.info(Info::TakeTheLunchBox);
              s.pause(Info::TakeTheLunchBox);
            }},
           {"Point3", 3, [](S& s) {
              s.extraPoint(0, true); s.show(Figure::HusbandAtDoor); s.step(0); s.allowFinish(); s.hold(Item::LunchBox);
              s.placedOff(); s.pointOff(); s.trailOff();
            }},
       },
       .later = {{"ControlChangeLevel19", [](S& s) { s.hold(Item::FryingPan); }}}},

      // 19: milk for the husband, the washing out, dinner cooked and served.
      {.level = 19, .countdown = 200, .trail = Trail::SevenTrails,
       .arrowLooksAt = {"Point", "Point1", "Point2", "Point3", "Point4", "Point5"}, .hiddenExtras = {4, 6},
       .steps = {
           {"Point", kAlways, [](S& s) { s.step(1); s.pin(); s.later(0.1f, "ControlChangeLevel19"); s.trailOn(); }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.result(Result::MilkServed); s.swap(AnimSet::Step); s.drop(Item::MilkGlass);
              s.hide(Figure::HusbandAtTable); s.pointOff(); s.info(Info::BasketAfterMilk);
              s.pause(Info::BasketAfterMilk); s.trailOff();
            }},
           {"Point2", 2, takeTheBasket},
           {"Point3", 3, hangTheWashing},
           {"Point4", 4, cookDinner},
           {"Point5", 5, serveDinner},
       },
       .later = {{"ControlChangeLevel19", [](S& s) { s.hold(Item::MilkGlass); }},
                 {"ControlChangeLevel1919", [](S& s) { s.hold(Item::SoupPot); }}}},

      // 20: oranges from the fridge, squeezed at the counter, the jug to the children.
      {.level = 20, .countdown = 40, .trail = Trail::SevenTrails, .arrowLooksAt = {"Point", "Point1"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.pin(); s.info(Info::SqueezeTheOranges); s.later(0.1f, "ControlChangeLevel19"); s.trailOn();
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.drop(Item::Oranges); s.swap(AnimSet::Step); s.pin(); s.cookWithoutSmoke();
              s.later(5, "ControlChangeLevel21"); s.pointOff(); s.allowFinish(); s.trailOff();
            }},
       },
       .later = {{"ControlChangeLevel19", [](S& s) { s.log("this is level 21"); s.hold(Item::Oranges); }},
                 {"ControlChangeLevel21", [](S& s) {
                    s.hold(Item::JuiceJug); s.log("will place the jug in her hand");
                  }}}},

      // 21: the crying girl carried to bed, a bedtime story.
      {.level = 21, .countdown = 100, .trail = Trail::SevenTrails, .arrowLooksAt = {"Point", "Point1", "Point2"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.show(Figure::Child); s.pin(); s.later(0.1f, "ControlChangeLevel19");
              s.info(Info::CarryHerToBed); s.trailOn();
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.drop(Item::MilkGlass); s.later(0.5f, "fadeIn"); s.pointOff(); s.trailOff();
            }},
           // She lays the girl down before the girl shows asleep in her bed;
           // without the drop the girl would be in her arms and in bed at once.
           {"Point2", 2, [](S& s) {
              s.step(3); s.drop(Item::LittleGirl); s.result(Result::GirlAsleep); s.swap(AnimSet::Step);
              s.show(Figure::DialogPanel); s.startDialog(); s.log("panel will show"); s.pickSoundPlay(); s.trailOn();
            }},
       },
       .later = {{"ControlChangeLevel19", [](S& s) { s.hide(Figure::Child); s.hold(Item::LittleGirl); }}}},

      // 22: the trash out, the washing out, dinner cooked and served.
      // Its evening ends with the three steps of level 19, so the arrow looks at all six spots.
      {.level = 22, .countdown = 40, .trail = Trail::SevenTrails,
       .arrowLooksAt = {"Point", "Point1", "Point2", "Point3", "Point4", "Point5"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.pin(); s.later(0.1f, "ControlChangeLevel23"); s.info(Info::TrashToTheBin); s.trailOn();
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.result(Result::TrashInBin); s.swap(AnimSet::Step); s.drop(Item::MilkGlass); s.placedOff();
              s.pointOff(); s.infoSwap(Info::TrashToTheBin, Info::BasketAfterTrash); s.drop(Item::TrashBag);
              s.hold(Item::WateringCan); s.swap(AnimSet::Lev23); s.pause(Info::BasketAfterTrash); s.trailOff();
            }},
           {"Point2", 2, takeTheBasket},
           {"Point3", 3, hangTheWashing},
           {"Point4", 4, cookDinner},
           {"Point5", 5, serveDinner},
       },
       .later = {{"ControlChangeLevel23", [](S& s) { s.hold(Item::TrashBag); }}}},

      // 23: dirty water in the tank: a bucket at the tap, chlorine, poured in; then the evening.
      // The arrow starts at the tank, where the chain starts.
      {.level = 23, .countdown = 80, .trail = Trail::SevenTrails,
       .arrowLooksAt = {"Point9", "Point", "Point1", "Point2"},
       .steps = {
           {"Point9", kAlways, [](S& s) { s.step(1); s.info(Info::FillABucketFirst); s.pointOff(); }},
           {"Point", 1, [](S& s) {
              s.step(2); s.pin(); s.cookWithoutSmoke(); s.later(4, "ControlChangeLevel24"); s.trailOn();
            }},
           {"Point1", 2, [](S& s) {
              s.step(3); s.hold(Item::Chlorine); s.hide(Figure::Chlorine); s.placedOff(); s.pointOff();
              s.infoSwap(Info::FetchTheChlorine, Info::PourTheChlorine); s.trailOff();
            }},
           {"Point2", 3, [](S& s) { s.step(4); s.swap(AnimSet::Lev24); s.later(1, "changeWaterColor"); }},
           {"Point3", 3, hangTheWashing},
           {"Point4", 4, cookDinner},
           {"Point5", 5, serveDinner},
       }},

      // 24: the wall painted, the painter seen out, the husband welcomed home.
      {.level = 24, .countdown = 120, .trail = Trail::SevenTrails, .arrowLooksAt = {"Point", "Point1", "Point2"},
       .steps = {
           {"Point", kAlways, [](S& s) {
              s.step(1); s.pin(); s.hold(Item::PaintRoller); s.swap(AnimSet::SecondHalf); s.info(Info::PaintTheWall);
              s.pin(); s.pointOff(); s.trailOn();
            }},
           {"Point1", 1, [](S& s) {
              s.step(2); s.swap(AnimSet::Step); s.drop(Item::PaintRoller); s.result(Result::PaintedWall);
              s.infoSwap(Info::PaintTheWall, Info::PainterIsWaiting); s.pointOff(); s.trailOff();
            }},
           {"Point2", 2, [](S& s) {
              s.step(3); s.show(Figure::HusbandHome); s.infoSwap(Info::PainterIsWaiting, Info::GreetYourHusband);
              s.hide(Figure::Painter); s.pointOff();
            }},
           {"Point3", 3, [](S& s) {
              s.step(4); s.pointOff(); s.completeLevel(); s.hide(Figure::NextButton); s.trailOff();
            }},
       }},
  }};
  return rows;
}

// The delayed calls a point schedules, with the part that is the same in
// every level; the level's own part (its row's `later`) runs first.
struct SharedLater {
  const char* method;
  StepActions actions;
};
constexpr SharedLater kShared[] = {
    {"ControlChange", [](S& s) { closing(s, true, true); }},
    {"ControlChangeLevel19", [](S& s) { closing(s, false, true); }},
    {"ControlChangeLevel1919", [](S& s) { closing(s, false, true); }},
    {"ControlChangeLevel21", [](S& s) { closing(s, false, true); }},
    {"ControlChangeLevel23", [](S& s) { closing(s, false, false); }},
    // The bucket is full: the filled bucket shows, and the next text replaces
    // the first without holding game time.
    {"ControlChangeLevel24", [](S& s) {
       s.placedOff(); s.pin(); s.pointOff(); s.pickSoundPlay(); s.cookingOff();
       s.infoSwap(Info::FillABucketFirst, Info::FetchTheChlorine); s.show(Figure::CleanWater);
     }},
    {"changeWaterColor", [](S& s) { s.completeLevel(); }},
    // Only her place changes, not the way she faces.
    {"fadeIn", [](S& s) { s.show(Figure::FadeCover); s.later(2, "fadeOut"); s.moveToNewSpawn(); }},
    {"fadeOut", [](S& s) { s.hide(Figure::FadeCover); }},
};
constexpr std::array<const char*, std::size(kShared)> kMethods = [] {
  std::array<const char*, std::size(kShared)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kShared[i].method;
  return names;
}();

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
}  // namespace

namespace LevelTable {

const LevelRow* Find(int level) {
  if (!Progress::IsLevelIndex(level)) return nullptr;
  return &Rows()[static_cast<size_t>(level)];
}

const TaskStep* FindStep(int level, const char* tag, int counter) {
  const LevelRow* row = Find(level);
  if (!row) return nullptr;
  for (const TaskStep& step : row->steps) {
    if (step.tag && !Same(step.tag, tag)) continue;
    if (step.counter != kAlways && step.counter != counter) continue;
    return &step;
  }
  return nullptr;
}

bool NotItsTurn(int level, const char* tag, int counter) {
  const LevelRow* row = Find(level);
  if (!row) return false;
  bool own = false;
  for (const TaskStep& step : row->steps) {
    if (!step.tag || !Same(step.tag, tag)) continue;
    if (step.counter == kAlways || step.counter == counter) return false;
    own = true;
  }
  return own;
}

StepActions LevelHalf(int level, const char* method) {
  const LevelRow* row = Find(level);
  if (!row) return nullptr;
  for (const LaterStep& half : row->later)
    if (Same(half.method, method)) return half.actions;
  return nullptr;
}

StepActions SharedHalf(const char* method) {
  for (const SharedLater& half : kShared)
    if (Same(half.method, method)) return half.actions;
  return nullptr;
}

std::span<const char* const> DelayedMethods() { return kMethods; }

}  // namespace LevelTable
