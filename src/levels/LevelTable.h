#pragma once
// The level table: one row per level (LevelTable.cpp) with everything that
// is particular to it. The countdown and the companions (GameManager), the
// closing moment (UIManage), the trail and the arrow (footIndicator,
// ArrowRotator), the extra points hidden at the start (DestroyPickupPoints),
// and the pick-point steps with the level's part of their delayed halves
// (PickPointScript). The components keep the rules; the row says which.
#include <span>
#include <vector>

#include "levels/LevelNames.h"
#include "levels/TaskSteps.h"

using StepActions = void (*)(TaskSteps&);

// One pick-point step: the point's tag (nullptr: any), the step counter it
// waits for (kAlways: it does not look) and what it does.
struct TaskStep {
  static constexpr int kAlways = -1;
  const char* tag;
  int counter;
  StepActions actions;
};

// The level's own part of a named delayed call; the part every level shares
// follows it (LevelTable::SharedHalf).
struct LaterStep {
  const char* method;
  StepActions actions;
};

// Who the level setup brings on: the level object's child that becomes
// GameManager's boy, girl or husband (kNone: it stays as it is), the two
// children on the sofa shown, and the husband who leaves at 4 s.
struct Companions {
  static constexpr int kNone = -1;
  int boy = kNone;
  int girl = kNone;
  int husband = kNone;
  bool sofaChildren = false;
  bool husbandLeaves = false;
};

// What completing the level shows, in this order: a result prop, a held item
// leaving her hands, up to two companions waking, her animation set becoming
// the one she mops with (UIManage.lev5AnimControler), her pose kept.
struct EndOfLevel {
  Result shows = Result::None;
  Item leavesHands = Item::None;
  Companion wakes[2] = {Companion::None, Companion::None};
  bool mopSet = false;
};

// How the footstep trail moves on at each change of its flag (footIndicator).
enum class Trail {
  None,           // no trail: the trail leaves the footprints and the flag alone
  SwapAtSignal,   // every signal swaps the first trail for the second
  FirstAtSignal,  // two trails, the first shown only at the first signal
  ThreeTrails,
  SixTrails,      // the sixth trail stays
  SevenTrails,
};

struct LevelRow {
  int level;
  int countdown;  // seconds on the clock at the start
  bool finishFromStart = false;
  Companions companions = {};
  EndOfLevel atTheEnd = {};
  Trail trail = Trail::None;
  // The arrow: empty, it points at "Point", then the finish; else at the
  // first of these spots still shown, in this order, then the finish.
  std::vector<const char*> arrowLooksAt = {};
  bool arrowStepDoorway = false;  // it first points at the doorway's step point
  std::vector<int> hiddenExtras = {};  // DestroyPickupPoints entries hidden at the start
  std::vector<TaskStep> steps = {};    // tried in order; the first that matches runs
  std::vector<LaterStep> later = {};
};

namespace LevelTable {
// The row of a level index 0 to 24, or nullptr for any other index.
const LevelRow* Find(int level);
// The step an entry into a point tagged `tag` runs at `counter`, or nullptr.
const TaskStep* FindStep(int level, const char* tag, int counter);
// The point has steps of its own in `level` but none runs at `counter`: its
// turn has not come (or has gone).
bool NotItsTurn(int level, const char* tag, int counter);
// The level's own part of the delayed call `method`, or nullptr.
StepActions LevelHalf(int level, const char* method);
// The part of the delayed call `method` that is the same in every level.
StepActions SharedHalf(const char* method);
// The named delayed calls a point may schedule.
std::span<const char* const> DelayedMethods();
}  // namespace LevelTable
