// The second halves of the task steps, called by name a few seconds of game
// time after the mother walked in. They still run when the point has been
// switched off meanwhile, and pin her to the pose of her last entry.
#include "level/UIManage.h"
#include "mission/PickPointScript.h"
#include "platform/core/Log.h"
#include "progress/Progress.h"

void PickPointScript::closing(bool allowsFinish, bool swapsToSecondSet) {
  placedOff();
  if (allowsFinish) allowFinish();
  if (swapsToSecondSet) swap(animcontroller2nd);
  pin();
  pointOff();
  pickSoundPlay();
  cookingOff();
}

void PickPointScript::ControlChange() {
  switch (Progress::StoredLevel()) {
    case 10: hold(5); break;
    case 13: hold(6); break;
    case 16: hold(11); break;
    case 17: hold(1); break;
    default: break;
  }
  closing(true, true);
}

void PickPointScript::ControlChangeLevel19() {
  switch (Progress::StoredLevel()) {
    case 18: hold(1); break;
    case 19: hold(5); break;
    case 20:
      Debug::Log("this is level 21");
      hold(12);
      break;
    case 21:
      hide(child);
      hold(18);
      break;
    default: break;
  }
  closing(false, true);
}

void PickPointScript::ControlChangeLevel1919() {
  if (Progress::StoredLevel() == 19) hold(6);
  closing(false, true);
}

void PickPointScript::ControlChangeLevel21() {
  if (Progress::StoredLevel() == 20) {
    hold(17);
    Debug::Log("will place the jug in her hand");
  }
  closing(false, true);
}

void PickPointScript::ControlChangeLevel23() {
  if (Progress::StoredLevel() == 22) hold(13);
  closing(false, false);
}

void PickPointScript::ControlChangeLevel24() {
  // The bucket is full: the filled bucket shows, and the next text replaces
  // the first without holding game time.
  placedOff();
  pin();
  pointOff();
  pickSoundPlay();
  cookingOff();
  infoSwap(18, 12);
  show(water);
}

void PickPointScript::changeWaterColor() { completeLevel(); }

void PickPointScript::fadeIn() {
  show(image);
  Invoke("fadeOut", 2);
  // Only her place changes, not the way she faces.
  player->transform().SetPosition(momNewSpawner->transform().position());
}

void PickPointScript::fadeOut() { hide(image); }
