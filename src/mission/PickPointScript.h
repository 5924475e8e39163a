#pragma once
// A task spot of a level. When the mother walks in, the point performs the
// level's next story step: what she carries, her animation set, the cooking
// display, result props, an information text that holds game time, the
// trail, the finish. Which step runs depends on the level, the point's own
// tag and the step counter GameManager::count; the steps themselves are one
// table of rows (PickPointRows.cpp) written in the small vocabulary below.
// Many steps finish a few seconds later in a delayed call on this component
// (PickPointTimedSteps.cpp).
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class AudioSource;
class FinishPointScript;
class MeshRenderer;
class PlayerController;

class PickPointScript : public Behaviour {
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

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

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

  // One row of the level table: the level, the point's tag (nullptr: any),
  // the counter it needs (kAlways: it does not look) and its actions.
  static constexpr int kAlways = -1;
  struct Row {
    int level;
    const char* tag;
    int counter;
    void (*actions)(PickPointScript&);
  };
  // The row that an entry into a point tagged `tag` runs, or nullptr.
  static const Row* FindRow(int level, const std::string& tag, int counter);

  // The fields a point tagged `tag` needs in `level`, for its row and the
  // delayed half that row schedules; the content check reports empty ones.
  static std::vector<std::string> FieldsNeeded(int level, const std::string& tag);
  static void CheckContent(PickPointScript& point, const ContentReport& report);

 private:
  static const std::vector<Row>& Rows();

  // The step vocabulary: every row and delayed call is written in these.
  void hold(int k);
  void drop(int k);
  void dropOutcome(int k);
  void pin();
  void swap(const Ref<AnimatorController>& set);
  void cook();
  void cookWithoutSmoke();
  void cookingOff();
  void pickSoundPlay();
  void placedOff();
  void pointOff();
  void allowFinish();
  void finishStep();
  void trailOn();
  void trailOff();
  static void step(int n);
  static void info(int k);
  static void infoSwap(int k, int m);
  static void pause(int n);
  static void result(int k);
  void later(float seconds, const char* method);
  static void logCount();
  static void show(const Ref<GameObject>& object);
  static void hide(const Ref<GameObject>& object);
  static void extraPoint(int k, bool shown);
  void startDialog();
  static void completeLevel();

  // The second halves share one closing sequence.
  void closing(bool allowsFinish, bool swapsToSecondSet);
  PlayerController& heldItems();
};
