#pragma once
// Turns the gameplay scene, which holds every level's content at once, into
// the one level stored under "Level": shows its content, puts the mother and
// the finish point on the level's markers, picks the countdown and runs it,
// and reports the failure once when the countdown runs out.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Ref.h"

class Animator;
class FinishPointScript;
class Text;
class UIManage;

class GameManager : public Behaviour {
 public:
  Array<Ref<GameObject>> levels;      // one level object per level index
  Array<Ref<GameObject>> momSpawner;  // the mother's spawn marker per level index
  Ref<GameObject> momPlayer;
  Ref<FinishPointScript> finishPoint;
  Array<Ref<GameObject>> FinishPointSpawner;  // the finish point's marker per level index
  Ref<GameObject> boy;
  Ref<GameObject> girl;
  Ref<GameObject> husband;
  Ref<GameObject> lev4Boy;
  Ref<GameObject> lev4girl;
  Ref<GameObject> man;
  int timeCount = 50;  // seconds left
  Ref<Text> timeText;

 private:
  bool failBool = false;  // the failure has been reported

 public:
  Ref<UIManage> uiManage;

  // The step number of the running level's pick-point chain; outlives the scene.
  static inline int count = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Every second of game time: one second off, unless a briefing or an
  // information text is being read.
  void TimeCounter();
  // Level 18: the husband who stands in the house at the start leaves.
  void HusbandActivate();

 private:
  void ApplyLevelRow(int level);
  float MotherForward();
  void FollowMother(const Ref<GameObject>& companion, KeptComponent<Animator>& animator, const char* field,
                    float forward);
  // The figures' Animators, asked for every frame.
  KeptComponent<Animator> motherAnimator_, manAnimator_, girlAnimator_, boyAnimator_;
};
