/*
 * Replays the level table's step actions against a TaskSteps that performs nothing and notes the
 * names of the fields each call would touch. FieldsOf replays the steps whose tag matches or is
 * absent, while WholeLevel replays the entire row. Both then follow the delayed calls, so a field
 * reached only in a second half counts too. Every query starts with a new recorder, so nothing
 * carries over between calls, and a level without a row gives an empty result.
 */
#include "mission/StepNeeds.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "levels/LevelTable.h"

namespace {

// Performs nothing: notes what each step would reach.
class Recorder : public TaskSteps {
 public:
  std::set<std::string> fields;
  std::vector<std::string> scheduled;  // delayed calls, in the order asked for
  int extraPoints = 0;

  // An empty body means the call adds no field to the result, not that the step does nothing in
  // play.
  void hold(Item) override {}
  void drop(Item) override {}
  void dropOutcome(Item) override {}
  void pin() override {}
  // A set not named in this chain is recorded under the last name, so a new AnimSet value needs
  // its own branch here.
  void swap(AnimSet set) override {
    Need({set == AnimSet::Step         ? "animcontroller"
          : set == AnimSet::SecondHalf ? "animcontroller2nd"
          : set == AnimSet::Lev23      ? "lev23AnimControler"
                                       : "lev24AnimControler"});
  }
  void cook() override { Need({"foodMakeSound", "cookingWaitPanel", "smoke", "foodMakeBar"}); }
  void cookWithoutSmoke() override { Need({"foodMakeSound", "cookingWaitPanel", "foodMakeBar"}); }
  void cookingOff() override { Need({"cookingWaitPanel", "smoke", "foodMakeBar"}); }
  void pickSoundPlay() override { Need({"pickSound"}); }
  void placedOff() override { Need({"placedObject"}); }
  void pointOff() override {}
  void allowFinish() override { Need({"finishPoint"}); }
  void trailOn() override {}
  void trailOff() override {}
  void step(int) override {}
  void info(Info) override {}
  void infoSwap(Info, Info) override {}
  void pause(Info) override {}
  void result(Result) override {}
  void later(float, const char* method) override {
    // The comparison is by text, and a name is kept once. This also lets FollowLater end when two
    // halves schedule each other.
    if (std::find(scheduled.begin(), scheduled.end(), method) == scheduled.end()) scheduled.emplace_back(method);
  }
  void logCount() override {}
  void log(const char*) override {}
  void show(Figure figure) override { NeedFigure(figure); }
  void hide(Figure figure) override { NeedFigure(figure); }
  // Turns the highest index into a list length: entry 4 followed by entry 1 leaves 5.
  void extraPoint(int k, bool) override { extraPoints = std::max(extraPoints, k + 1); }
  void startDialog() override {}
  void completeLevel() override {}
  void moveToNewSpawn() override { Need({"momNewSpawner"}); }

  // The delayed calls the recorded steps scheduled, and those they schedule in turn.
  void FollowLater(int level) {
    // Goes by index and rereads the size, because a half run below may append names. Those are
    // visited by this same loop, and an iterator would not survive the growth.
    for (size_t i = 0; i < scheduled.size(); ++i) {
      const std::string method = scheduled[i];  // the list may grow below
      // A name may have a half of the level's own, a shared one, or both; each one found is
      // recorded.
      if (StepActions own = LevelTable::LevelHalf(level, method.c_str())) own(*this);
      if (StepActions shared = LevelTable::SharedHalf(method.c_str())) shared(*this);
    }
  }

 private:
  void Need(std::initializer_list<const char*> names) {
    for (const char* n : names) fields.insert(n);
  }
  // Figures the screens own need nothing of the point.
  void NeedFigure(Figure figure) {
    // There is no default, so a compiler that warns about unhandled enum values can point out a
    // new Figure.
    switch (figure) {
      case Figure::Child: Need({"child"}); break;
      case Figure::Chlorine: Need({"chlroine"}); break;
      case Figure::CleanWater: Need({"water"}); break;
      case Figure::HusbandHome: Need({"husband"}); break;
      case Figure::Painter: Need({"mainInblue"}); break;
      case Figure::NextButton: Need({"endLevelNextBtn"}); break;
      case Figure::FadeCover: Need({"image"}); break;
      case Figure::HusbandAtTable:
      case Figure::HusbandAtDoor:
      case Figure::DialogPanel: break;
    }
  }
};

}  // namespace

namespace StepNeeds {

std::set<std::string> FieldsOf(int level, const std::string& tag) {
  Recorder r;
  const LevelRow* row = LevelTable::Find(level);
  if (!row) return {};
  // Every step an entry into this point could run, whatever the counter.
  for (const TaskStep& step : row->steps)
    if (!step.tag || tag == step.tag) step.actions(r);
  // Only calls scheduled by the steps chosen above are followed, so halves belonging solely to
  // other tags stay out.
  r.FollowLater(level);
  return r.fields;
}

namespace {
// Every step of the level and what they schedule.
Recorder WholeLevel(int level) {
  Recorder r;
  if (const LevelRow* row = LevelTable::Find(level)) {
    for (const TaskStep& step : row->steps) step.actions(r);
    r.FollowLater(level);
    // Hidden entries count even if no step switches them: with 2 and 6 listed, the result is at
    // least 7.
    for (int k : row->hiddenExtras) r.extraPoints = std::max(r.extraPoints, k + 1);
  }
  return r;
}
}  // namespace

int ExtraPointsOf(int level) { return WholeLevel(level).extraPoints; }

std::vector<std::string> DelayedCallsOf(int level) { return WholeLevel(level).scheduled; }

}  // namespace StepNeeds
