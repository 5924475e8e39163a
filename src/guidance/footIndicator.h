#pragma once
// The footstep trails of a level: groups of footprints on the floor, shown
// one stage at a time. The task chain only flips the class-wide flag
// FootOutBool; the trail watches it and moves on by one stage per change.
//
// How the stages go is the level row's `trail` (levels/LevelTable.cpp); in a
// level without a trail it leaves the footprints and the flag exactly as they are.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class footIndicator : public Behaviour {
 public:
  Array<Ref<GameObject>> footInArray;   // the first trail
  Array<Ref<GameObject>> footOutArray;  // the second trail
  Array<Ref<GameObject>> foot3;
  Array<Ref<GameObject>> foot4;
  Array<Ref<GameObject>> foot5;
  Array<Ref<GameObject>> foot6;
  Array<Ref<GameObject>> foot7;

  // The advance signal, shared by the whole game and kept across scenes.
  static bool FootOutBool;

  void OnEnable() override;
  void Update() override;

  // The trail stage (0 when the trail starts), for tests.
  int stage() const { return next; }

 private:
  int next = 0;

  // Trail n (1 = footInArray, 2 = footOutArray, 3 to 7 = foot3 to foot7).
  Array<Ref<GameObject>>& Trail(int n);
  // Hides trails 1 to hideThrough and shows trail `show`, in the fixed
  // order footOutArray, footInArray, foot3 ... foot7, so that a footprint in
  // two trails ends as the later of them says.
  void ShowAndHide(int show, int hideThrough);
  static void SetAll(Array<Ref<GameObject>>& trail, bool active);
  void SwitchOnce();
};
