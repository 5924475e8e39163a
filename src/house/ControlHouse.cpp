/*
 * Holds four animated parts of the house at the pose their fraction fields ask for. Update first
 * serves the scan flags, each of which looks up a model by clip name, and then poses all four, so
 * a model found in a frame is posed in that same frame. Writing a fraction field is enough to move
 * a part, and raising a scan flag makes its model be looked up again.
 */
#include "house/ControlHouse.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animation.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

void RegisterControlHouse() {
  ClassRegistry::Register<ControlHouse>("ControlHouse", [](ClassBuilder<ControlHouse>& c) {
    c.Field("Bedroom2WindowObj", &ControlHouse::Bedroom2WindowObj);
    c.Field("Bedroom2WindowScan", &ControlHouse::Bedroom2WindowScan);
    c.Field("Bedroom2Window", &ControlHouse::Bedroom2Window);
    c.Field("Bedroom3WindowObj", &ControlHouse::Bedroom3WindowObj);
    c.Field("Bedroom3WindowScan", &ControlHouse::Bedroom3WindowScan);
    c.Field("Bedroom3Window", &ControlHouse::Bedroom3Window);
    c.Field("Bathroom1WindowObj", &ControlHouse::Bathroom1WindowObj);
    c.Field("Bathroom1WindowScan", &ControlHouse::Bathroom1WindowScan);
    c.Field("Bathroom1Window", &ControlHouse::Bathroom1Window);
    c.Field("GarageDoorObj", &ControlHouse::GarageDoorObj);
    c.Field("GarageDoorScan", &ControlHouse::GarageDoorScan);
    c.Field("GarageDoor", &ControlHouse::GarageDoor);
  });
}

namespace {

// Made once: a name this long would be a new string at every call.
const std::string kBedroom2 = "Bedroom2WindowUp";
const std::string kBedroom3 = "Bedroom3WindowUp";
const std::string kBathroom1 = "Bathroom1WindowUp";
const std::string kGarage = "GarageDoorUp";
}  // namespace

void ControlHouse::Update() {
  // The flag drops before the search, so a search that finds nothing is not repeated every frame.
  // The result replaces the object field even when it is null, so a raised flag overrides an
  // object assigned beforehand.
  auto scan = [this](bool& flag, Ref<GameObject>& obj, const std::string& clip) {
    if (!flag) return;
    flag = false;
    obj = ScanWindows(clip);
  };
  scan(Bedroom2WindowScan, Bedroom2WindowObj, kBedroom2);
  scan(Bedroom3WindowScan, Bedroom3WindowObj, kBedroom3);
  scan(Bathroom1WindowScan, Bathroom1WindowObj, kBathroom1);
  scan(GarageDoorScan, GarageDoorObj, kGarage);
  SetAnimation(bedroom2_, Bedroom2WindowObj, kBedroom2, Bedroom2Window);
  SetAnimation(bathroom1_, Bathroom1WindowObj, kBathroom1, Bathroom1Window);
  SetAnimation(bedroom3_, Bedroom3WindowObj, kBedroom3, Bedroom3Window);
  SetAnimation(garage_, GarageDoorObj, kGarage, GarageDoor);
}

// The match itself is started too, if it has a default clip. The walk ends there, so animations
// after it in the list are not started by this call.
GameObject* ControlHouse::ScanWindows(const std::string& LookFor) {
  for (Animation* a : World::FindObjectsOfType<Animation>()) {
    if (a->clip) a->Play();  // one without a default clip has nothing to start
    if (a->HasState(LookFor)) return &a->gameObject();
  }
  return nullptr;
}

void ControlHouse::SetAnimation(const Ref<GameObject>& Obj, const std::string& Anim, float Count) {
  // A throwaway record makes this overload look up the component and state at each call; Update
  // passes its kept records instead.
  Posed once;
  SetAnimation(once, Obj, Anim, Count);
}

void ControlHouse::SetAnimation(Posed& posed, const Ref<GameObject>& Obj, const std::string& Anim, float Count) {
  if (!Obj) return;
  Animation* animation = posed.animation.Of(*Obj);
  if (!animation) return;
  // A state, once there, stays for the Animation's life under its clip's name.
  if (!posed.state || posed.animationId != animation->instanceId()) {
    // Reached on first use or when the object's Animation is a different one. Clearing the pointer
    // first means a lookup that throws leaves no state of the former Animation behind.
    posed.state = nullptr;
    posed.state = &animation->GetState(Anim);
    posed.animationId = animation->instanceId();
  }
  AnimationState& state = *posed.state;
  // Sampling takes only enabled states with weight into account, so both are set each time, and
  // Sample comes last to apply the values just written. A Count of 0.5 shows the middle of the
  // clip.
  state.enabled = true;
  state.weight = 1;
  state.normalizedTime = Count;
  animation->Sample();
}
