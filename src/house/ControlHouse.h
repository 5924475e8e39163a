#pragma once
// Poses the house's animated openings (two bedroom windows, the bathroom
// window and the garage door) by an opening fraction from 0, closed, to 1,
// open, every frame. Each finds its model once, by the clip it carries.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Ref.h"

class Animation;
class AnimationState;

class ControlHouse : public Behaviour {
 public:
  Ref<GameObject> Bedroom2WindowObj;
  bool Bedroom2WindowScan = true;
  float Bedroom2Window = 0;
  Ref<GameObject> Bedroom3WindowObj;
  bool Bedroom3WindowScan = true;
  float Bedroom3Window = 0;
  Ref<GameObject> Bathroom1WindowObj;
  bool Bathroom1WindowScan = true;
  float Bathroom1Window = 0;
  Ref<GameObject> GarageDoorObj;
  bool GarageDoorScan = true;
  float GarageDoor = 0;

  void Update() override;

  // The first active animation that has a clip of that name (starting each
  // one's default clip on the way), or none.
  GameObject* ScanWindows(const std::string& LookFor);
  // Shows the pose at fraction `Count` of clip `Anim` on `Obj`, this frame.
  void SetAnimation(const Ref<GameObject>& Obj, const std::string& Anim, float Count);

 private:
  // What one opening's pose needs every frame, found once: its Animation and
  // the state of its clip (kept while that Animation lives).
  struct Posed {
    KeptComponent<Animation> animation;
    uint64_t animationId = 0;
    AnimationState* state = nullptr;
  };
  void SetAnimation(Posed& posed, const Ref<GameObject>& Obj, const std::string& Anim, float Count);
  Posed bedroom2_, bedroom3_, bathroom1_, garage_;
};
