#pragma once
// The vocabulary every task step of the level table is written in. A pick
// point performs these (PickPointScript); the content check runs the same
// rows through a recorder that notes which fields of the point they need
// (StepNeeds), so what a step does and what it needs cannot drift apart.
#include "levels/LevelNames.h"

class TaskSteps {
 public:
  virtual ~TaskSteps() = default;

  // What she carries: on the body that walked in, or (dropOutcome) on the
  // mother the screens know.
  virtual void hold(Item item) = 0;
  virtual void drop(Item item) = 0;
  virtual void dropOutcome(Item item) = 0;
  // Puts her back where she stood when she walked in.
  virtual void pin() = 0;
  virtual void swap(AnimSet set) = 0;
  // The cooking display: sound, panel, bar (and the stove's smoke).
  virtual void cook() = 0;
  virtual void cookWithoutSmoke() = 0;
  virtual void cookingOff() = 0;
  virtual void pickSoundPlay() = 0;
  virtual void placedOff() = 0;  // the prop the step takes away goes
  virtual void pointOff() = 0;   // the spot itself goes
  virtual void allowFinish() = 0;
  // The footstep trail moves on at each change of its flag.
  virtual void trailOn() = 0;
  virtual void trailOff() = 0;
  virtual void step(int counter) = 0;  // GameManager::count
  virtual void info(Info text) = 0;    // the information panel with this text
  virtual void infoSwap(Info shown, Info next) = 0;
  // Holds game time until the player closes `text`.
  virtual void pause(Info text) = 0;
  virtual void result(Result prop) = 0;
  // The named delayed call on the point: the step's second half.
  virtual void later(float seconds, const char* method) = 0;
  virtual void logCount() = 0;  // "Count= N"
  virtual void log(const char* line) = 0;
  virtual void show(Figure figure) = 0;
  virtual void hide(Figure figure) = 0;
  // Entry k of the level's DestroyPickupPoints list.
  virtual void extraPoint(int k, bool shown) = 0;
  virtual void startDialog() = 0;  // the first sentence of the bedtime story is typed
  virtual void completeLevel() = 0;
  virtual void moveToNewSpawn() = 0;  // level 21's fade: she stands at momNewSpawner
};

// Steps made of steps.
// The prop goes, the finish opens, the spot goes, the pick sound.
inline void finishStep(TaskSteps& s) {
  s.placedOff();
  s.allowFinish();
  s.pointOff();
  s.pickSoundPlay();
}

// How the second halves of steps close: the prop goes, (the finish opens,)
// (the second animation set,) she is pinned, the spot goes, the pick sound,
// the cooking display goes.
inline void closing(TaskSteps& s, bool allowsFinish, bool swapsToSecondSet) {
  s.placedOff();
  if (allowsFinish) s.allowFinish();
  if (swapsToSecondSet) s.swap(AnimSet::SecondHalf);
  s.pin();
  s.pointOff();
  s.pickSoundPlay();
  s.cookingOff();
}
