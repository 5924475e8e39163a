#pragma once
// The screen controller of the gameplay scene: the level's briefing, the
// information panels the task chain opens, the pause, failed and complete
// screens with their stars and unlocking, and the ways out of a level (next,
// restart, home). Reachable by every component through `instance`.
#include <string>

#include "levels/LevelNames.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameManager;
class Image;
class PlayerController;
class Text;

class UIManage : public Behaviour {
 public:
  Ref<GameObject> completePanel;
  Ref<GameObject> failedPanel;
  Ref<GameObject> pausedPanel;
  Ref<GameManager> gamemanager;
  Array<Ref<GameObject>> obj;  // result props shown at completion and by task steps
  Ref<PlayerController> player;
  Ref<AnimatorController> lev5AnimControler;  // the mother's animation set once level 5 is done

 private:
  Vector3 p{0, 0, 0};         // the mother's pose kept across the level-5 swap
  Quaternion r{1, 0, 0, 0};

 public:
  Ref<GameObject> TextPanel;         // the briefing panel
  Array<Ref<GameObject>> levelText;  // one briefing text per level index
  Array<Ref<Image>> stars;           // the complete screen's three stars, in order
  Ref<GameObject> level12cloths;
  // The two husband figures, found 3 s into the level; outlive the scene.
  static inline Ref<GameObject> husbandActive;
  static inline Ref<GameObject> husband1;
  // The screen controller of the running gameplay scene.
  static inline Ref<UIManage> instance;
  Array<Ref<GameObject>> InterText;  // information texts, one shown at a time
  Ref<GameObject> InterPanel;        // the information panel
  Ref<GameObject> Conversation;      // the dialog panel
  // A short line over the play: a spot entered before its turn says what comes first.
  Ref<GameObject> notYetPanel;
  Ref<Text> notYetText;

  void Start() override;

  // Delayed calls.
  void invoke();
  void FailWait();
  void CompleteWait();
  void TimeS();
  void HideNotYet();

  // Called by the level and the task chain.
  void Failed();
  void Complete();
  // Shows `line` for a few seconds (nothing when the scene has no such line).
  void NotYet(const std::string& line);
  // The complete or failed screen is up. Game time still runs behind them for a
  // while, but the mother's on-screen controls no longer belong there.
  bool OutcomeShown() const;

  // Buttons.
  void TextOK();
  void Panelhide();
  void Paused();
  void Resume();
  void Next();
  void Restart();
  void Home();

 private:
  // The level row's end: result prop, held item, companions, animation set.
  void ClosingMoment(int level);
  void WakeUp(Companion who);
  static void TriggerAwake(const Ref<GameObject>& companion, const char* field);
  void HeldItemOff(int index);
  void ShowStars(int secondsLeft);
};
