#pragma once
// The footstep trails of a level: groups of footprints on the floor, shown
// one stage at a time. The task chain only flips the class-wide flag
// FootOutBool; the trail watches it and moves on by one stage per change.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class footIndicator : public Behaviour {
 public:
  Array<Ref<GameObject>> footInArray;
  Array<Ref<GameObject>> footOutArray;
  Array<Ref<GameObject>> foot3;
  Array<Ref<GameObject>> foot4;
  Array<Ref<GameObject>> foot5;
  Array<Ref<GameObject>> foot6;
  Array<Ref<GameObject>> foot7;

  // The advance signal, shared by the whole game and kept across scenes.
  static bool FootOutBool;

 private:
  int next = 0;
};
