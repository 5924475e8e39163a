#pragma once
// Drives an object's animation from a controller asset: holds this object's
// parameter values and the current state, and follows the controller's
// transitions once per frame in Update.
//
// Triggers: a trigger stays set until a transition that tests it fires and
// consumes it. A trigger that no transition of the controller tests is a
// one-frame pulse: it is cleared at the end of the Animator's update in the
// frame after it was set.
//
// A controller with "poses" also moves the figure's parts: each state shows
// its pose clip, crossfading on a change of state (PosePlayer.h).
//
// Replacing the controller (assigning runtimeAnimatorController, or
// SetController) resets every parameter to the new controller's defaults and
// returns to its first state.
//
// Code that touches a parameter every frame names it by an AnimatorParam
// (a number, resolved once); content and scripts name it by string. Both
// reach the same value.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParam.h"
#include "platform/anim/PosePlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator : public Behaviour {
 public:
  Ref<AnimatorController> runtimeAnimatorController;

  void SetController(AnimatorController* controller);

  // Unknown names and mismatched kinds log one warning (the first time) and change nothing;
  // reads of them give 0 / false. With no controller these throw ContentError.
  float GetFloat(const std::string& name);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name);
  void SetBool(const std::string& name, bool value);
  int GetInteger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Whether a trigger is set now (for the scenario and the window).
  bool IsTriggerSet(const std::string& name);
  // Every SetTrigger of the run has the next number of one count; a trigger
  // remembers its last. So a scenario can tell that a trigger was set after a
  // moment it noted, even when a transition has used it up since.
  static uint64_t TriggersSetSoFar() { return triggersSet_; }
  bool TriggerSetSince(const std::string& name, uint64_t soFar);
  // Kind of a parameter, or false when the controller has none of that name.
  bool FindParameterType(const std::string& name, AnimatorParameterType& type);

  // The same by handle, without a string compare.
  float GetFloat(const AnimatorParam& p);
  void SetFloat(const AnimatorParam& p, float value);
  bool GetBool(const AnimatorParam& p);
  void SetBool(const AnimatorParam& p, bool value);
  int GetInteger(const AnimatorParam& p);
  void SetInteger(const AnimatorParam& p, int value);
  void SetTrigger(const AnimatorParam& p);
  // Whether the controller has this parameter, of this kind (no warning when not).
  bool HasParameter(const AnimatorParam& p, AnimatorParameterType type);

  // The state the object is in; empty when the controller has no states.
  const std::string& currentState();
  bool IsInState(const std::string& stateName) { return currentState() == stateName; }

  void Update() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    long long setFrame = 0;  // triggers: the frame they were set in
    uint64_t setNumber = 0;  // triggers: the count of the run when last set
  };
  static inline uint64_t triggersSet_ = 0;
  // Rebinds when the controller field now points elsewhere.
  AnimatorController& Bound();
  Value* Lookup(const std::string& name, AnimatorParameterType type);
  Value* Lookup(const AnimatorParam& p, AnimatorParameterType type);
  // The value at `index` if it is of `type`; else one warning for the name.
  Value* Checked(const AnimatorController& c, int index, const std::string& name, AnimatorParameterType type);
  int IndexOf(const AnimatorParam& p);
  void Trigger(Value& v);
  bool Holds(const AnimatorController& c, const AnimatorCondition& cond) const;
  void Fire(const AnimatorController& c, const AnimatorTransition& t);

  void Pose(const AnimatorController& c);

  PosePlayer poses_;
  bool posed_ = false;
  std::string missingPose_;
  // The clip of the state posed, found by name when the state or the
  // controller changes (or while it is missing).
  Ref<AnimationClip> poseClip_;
  int poseState_ = -1;
  uint64_t poseController_ = 0;
  uint64_t boundId_ = 0;  // instance id of the controller the values belong to
  std::vector<Value> values_;
  std::vector<int> ids_;  // each parameter's AnimatorParam number, beside values_
  int state_ = -1;
  std::string stateName_;
  std::set<std::string> warned_;  // names already reported: one warning each, not one a frame
};
