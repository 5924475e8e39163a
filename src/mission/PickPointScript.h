#pragma once
// A task spot of a level. When the mother walks in, the point performs the
// level's next story step: what she carries, her animation set, the cooking
// display, result props, an information text that holds game time, the
// trail, the finish. Which step runs depends on the level, the point's own
// tag and the step counter GameManager::count; the steps themselves are in
// the level's row (levels/LevelTable.cpp), written in the vocabulary of
// TaskSteps that this point performs. Many steps finish a few seconds later
// in a named delayed call on this component.
#include <string>
#include <vector>

#include "levels/LevelTable.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class AudioSource;
class FinishPointScript;
class MeshRenderer;
class PlayerController;

class PickPointScript : public Behaviour, private TaskSteps {
 public:
  Ref<GameObject> placedObject;  // what the step takes away from the spot
  Ref<FinishPointScript> finishPoint;
  Ref<AnimatorController> animcontroller;      // her animation set for the step
  Ref<AnimatorController> animcontroller2nd;   // the set the step's second half gives her
  Ref<GameObject> chlroine;                    // level 23: the bottle on the shelf
  Ref<AnimatorController> lev23AnimControler;  // level 22 "Point1"
  Ref<AnimatorController> lev24AnimControler;  // level 23 "Point2"
  Ref<GameObject> water;                       // level 23: the clean water
  Ref<GameObject> player;                      // the mother, as she last walked in

 private:
  Vector3 p{0, 0, 0};  // her pose at the last entry; pin puts her back there
  Quaternion r{1, 0, 0, 0};

 public:
  Ref<AudioClip> pickSound;
  Ref<AudioClip> foodMakeSound;

 private:
  Ref<AudioSource> audiosour;

 public:
  Ref<GameObject> cookingWaitPanel;
  Ref<GameObject> smoke;
  Ref<GameObject> foodMakeBar;
  Ref<GameObject> image;          // level 21: the fade cover
  Ref<GameObject> momNewSpawner;  // level 21: where the fade puts her

 private:
  Ref<MeshRenderer> rend;

 public:
  Ref<GameObject> child;            // level 21: the crying girl
  Ref<GameObject> endLevelNextBtn;  // the complete screen's Next, hidden after the last level
  Ref<GameObject> husband;          // level 24
  Ref<GameObject> mainInblue;       // level 24: the painter
  std::string place;                // what the spot is ("the water tank"), for the line of an early entry
  Ref<Material> waitingLook;        // how the spot looks while its turn has not come
  std::string waitText;             // the cooking panel's caption while this spot's activity runs

 private:
  Ref<Material> ownLook;
  int lookLevel = 0;
  int lookCounter = -1;
  bool waiting = false;
  bool pickSoundPlayed = false;  // by the step of the entry now being answered

 public:

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // Its turn has not come: the level gives it steps, none at the present step counter.
  bool notItsTurn() const { return waiting; }

  // The second halves of steps, called by name a few seconds after entry.
  void ControlChange();
  void ControlChangeLevel19();
  void ControlChangeLevel1919();
  void ControlChangeLevel21();
  void ControlChangeLevel23();
  void ControlChangeLevel24();
  void changeWaterColor();
  void fadeIn();
  void fadeOut();

  // The mother's pose saved at the last entry (for tests and the scene dump).
  Vector3 savedPosition() const { return p; }
  Quaternion savedRotation() const { return r; }

  // The step that an entry into a point tagged `tag` runs, or nullptr.
  static constexpr int kAlways = TaskStep::kAlways;
  using Row = TaskStep;
  static const Row* FindRow(int level, const std::string& tag, int counter);

  // The fields a point tagged `tag` needs in `level`, for its steps and the
  // delayed halves they schedule; the content check reports empty ones.
  static std::vector<std::string> FieldsNeeded(int level, const std::string& tag);
  static void CheckContent(PickPointScript& point, const ContentReport& report);

 private:
  // The step vocabulary of the level table, performed on this point.
  void hold(Item item) override;
  void drop(Item item) override;
  void dropOutcome(Item item) override;
  void pin() override;
  void swap(AnimSet set) override;
  void cook() override;
  void cookWithoutSmoke() override;
  void cookingOff() override;
  void pickSoundPlay() override;
  void placedOff() override;
  void pointOff() override;
  void allowFinish() override;
  void trailOn() override;
  void trailOff() override;
  void step(int counter) override;
  void info(Info text) override;
  void infoSwap(Info shown, Info next) override;
  void pause(Info text) override;
  void result(Result prop) override;
  void later(float seconds, const char* method) override;
  void logCount() override;
  void log(const char* line) override;
  void show(Figure figure) override;
  void hide(Figure figure) override;
  void extraPoint(int k, bool shown) override;
  void startDialog() override;
  void completeLevel() override;
  void moveToNewSpawn() override;

  // A delayed call: the level's own part of `method`, then the shared part.
  void SecondHalf(const char* method);
  Ref<GameObject>& FigureObject(Figure figure);
  void SayWhatComesFirst() const;
  // The pulse round the spot and the pick sound (unless the step played it).
  void AnswerTheEntry();
  PlayerController& heldItems();
  void ShowWaitText();
};
