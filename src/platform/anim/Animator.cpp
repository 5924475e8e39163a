/*
 * Runs a controller's state machine for one object. Getters and setters go through Bound, which
 * reloads the values when the controller's instance id has changed, and then through Checked,
 * which yields a pointer into values_ or null. Update binds as well, takes at most one transition,
 * expires pulse triggers and poses the figure last, so a change of state shows in the same frame.
 * values_ and ids_ run parallel to the controller's parameters, so an index means something only
 * after Bound.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void RegisterAnimator() {
  ClassRegistry::Register<Animator>("Animator", [](ClassBuilder<Animator>& c) {
    c.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController).Required();
  });
}

void Animator::SetController(AnimatorController* controller) {
  runtimeAnimatorController.Set(controller);
  // Binding now puts the new defaults and first state in place before the caller's next step. Null
  // is skipped because Bound requires a controller. Setting the controller that is already bound
  // resets nothing, as the ids match.
  if (controller) Bound();
}

AnimatorController& Animator::Bound() {
  AnimatorController& c = runtimeAnimatorController.Require();
  // The usual path on repeated calls. Since every access by name or handle passes here, a
  // controller assigned straight to the field is noticed on the next one.
  if (c.instanceId() == boundId_) return c;
  boundId_ = c.instanceId();
  // Replaces whole Value records, so setFrame and setNumber also return to 0 and triggers set
  // under the previous controller are forgotten.
  values_.assign(c.parameters.size(), Value{});
  ids_.resize(c.parameters.size());
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    values_[i].f = c.parameters[i].defaultFloat;
    values_[i].i = c.parameters[i].defaultInt;
    values_[i].b = c.parameters[i].defaultBool;
    ids_[i] = AnimatorParam::IdOf(c.parameters[i].name);
  }
  state_ = c.states.empty() ? -1 : 0;
  stateName_ = c.states.empty() ? std::string() : c.states[0];
  return c;
}

// The index must come from the controller just bound, because it is used on both c.parameters and
// values_. The warning key joins name and wanted kind, so asking for "open" as bool and later as
// float can warn once for each.
Animator::Value* Animator::Checked(const AnimatorController& c, int index, const std::string& name,
                                   AnimatorParameterType type) {
  if (index < 0) {
    if (warned_.insert(name + "/" + AnimatorParameterTypeName(type)).second)
      Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return nullptr;
  }
  if (c.parameters[static_cast<size_t>(index)].type != type) {
    if (warned_.insert(name + "/" + AnimatorParameterTypeName(type)).second)
      Debug::LogWarning("Parameter '" + name + "' is of type " +
                        AnimatorParameterTypeName(c.parameters[static_cast<size_t>(index)].type) + ", not " +
                        AnimatorParameterTypeName(type) + ".");
    return nullptr;
  }
  return &values_[static_cast<size_t>(index)];
}

Animator::Value* Animator::Lookup(const std::string& name, AnimatorParameterType type) {
  AnimatorController& c = Bound();
  return Checked(c, c.FindParameter(name), name, type);
}

// Compares numbers only. ids_ is refilled by Bound, so callers bind before they search.
int Animator::IndexOf(const AnimatorParam& p) {
  for (size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == p.id()) return static_cast<int>(i);
  return -1;
}

Animator::Value* Animator::Lookup(const AnimatorParam& p, AnimatorParameterType type) {
  AnimatorController& c = Bound();
  // The search used the number; the name serves only the warning and its key.
  return Checked(c, IndexOf(p), p.name(), type);
}

void Animator::Trigger(Value& v) {
  v.b = true;
  v.setFrame = Time::frameCount;
  // Incremented before use, so the first trigger of the run gets 1 and the default 0 means never
  // set.
  v.setNumber = ++triggersSet_;
}

float Animator::GetFloat(const std::string& name) {
  Value* v = Lookup(name, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Lookup(name, AnimatorParameterType::Float)) v->f = value;
}
bool Animator::GetBool(const std::string& name) {
  Value* v = Lookup(name, AnimatorParameterType::Bool);
  return v && v->b;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Lookup(name, AnimatorParameterType::Bool)) v->b = value;
}
int Animator::GetInteger(const std::string& name) {
  Value* v = Lookup(name, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Lookup(name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Lookup(name, AnimatorParameterType::Trigger)) Trigger(*v);
}
void Animator::ResetTrigger(const std::string& name) {
  // setNumber stays, so TriggerSetSince still reports a trigger that was set and then reset.
  if (Value* v = Lookup(name, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(const std::string& name) {
  Value* v = Lookup(name, AnimatorParameterType::Trigger);
  return v && v->b;
}

bool Animator::TriggerSetSince(const std::string& name, uint64_t soFar) {
  Value* v = Lookup(name, AnimatorParameterType::Trigger);
  return v && v->setNumber > soFar;
}

bool Animator::FindParameterType(const std::string& name, AnimatorParameterType& type) {
  AnimatorController& c = Bound();
  int index = c.FindParameter(name);
  if (index < 0) return false;
  // Written only on success; the caller's variable is untouched when the result is false.
  type = c.parameters[static_cast<size_t>(index)].type;
  return true;
}

float Animator::GetFloat(const AnimatorParam& p) {
  Value* v = Lookup(p, AnimatorParameterType::Float);
  return v ? v->f : 0.0f;
}
void Animator::SetFloat(const AnimatorParam& p, float value) {
  if (Value* v = Lookup(p, AnimatorParameterType::Float)) v->f = value;
}
bool Animator::GetBool(const AnimatorParam& p) {
  Value* v = Lookup(p, AnimatorParameterType::Bool);
  return v && v->b;
}
void Animator::SetBool(const AnimatorParam& p, bool value) {
  if (Value* v = Lookup(p, AnimatorParameterType::Bool)) v->b = value;
}
int Animator::GetInteger(const AnimatorParam& p) {
  Value* v = Lookup(p, AnimatorParameterType::Int);
  return v ? v->i : 0;
}
void Animator::SetInteger(const AnimatorParam& p, int value) {
  if (Value* v = Lookup(p, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetTrigger(const AnimatorParam& p) {
  if (Value* v = Lookup(p, AnimatorParameterType::Trigger)) Trigger(*v);
}

bool Animator::HasParameter(const AnimatorParam& p, AnimatorParameterType type) {
  AnimatorController& c = Bound();
  const int index = IndexOf(p);
  return index >= 0 && c.parameters[static_cast<size_t>(index)].type == type;
}

const std::string& Animator::currentState() {
  // Binds first so that a swapped controller reports its own first state even before Update.
  // Without a controller the last known name is returned instead of throwing.
  if (runtimeAnimatorController) Bound();
  return stateName_;
}

bool Animator::Holds(const AnimatorController& c, const AnimatorCondition& cond) const {
  const Value& v = values_[static_cast<size_t>(cond.parameter)];
  const bool isInt = c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Int;
  // Only the four comparisons use x; If and IfNot read the flag that bools and triggers share.
  const float x = isInt ? static_cast<float>(v.i) : v.f;
  switch (cond.op) {
    case AnimatorCondition::Op::If: return v.b;
    case AnimatorCondition::Op::IfNot: return !v.b;
    case AnimatorCondition::Op::Greater: return x > cond.threshold;
    case AnimatorCondition::Op::Less: return x < cond.threshold;
    case AnimatorCondition::Op::Equals: return x == cond.threshold;
    case AnimatorCondition::Op::NotEqual: return x != cond.threshold;
  }
  return false;
}

void Animator::Fire(const AnimatorController& c, const AnimatorTransition& t) {
  // A fired transition uses up the triggers it tested.
  for (const AnimatorCondition& cond : t.conditions)
    if (c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(cond.parameter)].b = false;
  // The target is used as an index unchecked, so it must be a real state; -1 is meaningful only in
  // `from`.
  state_ = t.to;
  stateName_ = c.states[static_cast<size_t>(t.to)];
}

void Animator::Update() {
  if (!runtimeAnimatorController) return;
  AnimatorController& c = Bound();
  // At most one transition a frame; transitions from any state come first.
  const AnimatorTransition* chosen = nullptr;
  // Pass 0 looks at transitions from any state, pass 1 at those of the current state. Within a
  // pass the controller's list order decides, so reordering transitions can change behaviour.
  for (int pass = 0; pass < 2 && !chosen; ++pass)
    for (const AnimatorTransition& t : c.transitions) {
      // Leaving out the state already held keeps an any-state transition from firing again each
      // frame while, say, its bool stays true.
      bool applies = pass == 0 ? (t.from < 0 && t.to != state_) : (t.from >= 0 && t.from == state_);
      if (!applies) continue;
      // A transition without conditions keeps this true and fires at the first Update that reaches
      // it.
      bool all = true;
      for (const AnimatorCondition& cond : t.conditions) all = all && Holds(c, cond);
      if (all) {
        chosen = &t;
        break;
      }
    }
  if (chosen) Fire(c, *chosen);
  // The strict frame test gives a pulse its full frame: set in frame 10, it survives the update of
  // frame 10 and is cleared in that of frame 11. Triggers tested by a transition are left for Fire
  // to consume.
  for (size_t i = 0; i < c.parameters.size(); ++i)
    if (c.parameters[i].type == AnimatorParameterType::Trigger && values_[i].b &&
        values_[i].setFrame < Time::frameCount && !c.UsedByTransition(static_cast<int>(i)))
      values_[i].b = false;
  Pose(c);
}

void Animator::Pose(const AnimatorController& c) {
  if (!c.hasPoses()) {
    // A controller without poses (swapped in by the game) leaves the figure at rest.
    if (posed_) poses_.Rest(transform());
    // Makes the return to rest happen once, not on every later frame.
    posed_ = false;
    return;
  }
  posed_ = true;
  // The bounds test covers state -1 and a poses list shorter than states; both give an empty name
  // and so no clip.
  const std::string& name = state_ >= 0 && static_cast<size_t>(state_) < c.poses.size() ? c.poses[static_cast<size_t>(state_)]
                                                                                         : std::string();
  AnimationClip* clip = nullptr;
  if (!name.empty()) {
    // Both parts of the key matter: state 1 of another controller may name a different clip. A
    // null result falls through to the search by name, so a missing clip is looked for again each
    // frame and picked up once it exists.
    if (poseState_ == state_ && poseController_ == c.instanceId()) clip = poseClip_.get();
    if (!clip) {
      clip = Assets::Find<AnimationClip>(name);
      poseClip_.Set(clip);
      poseState_ = state_;
      poseController_ = c.instanceId();
    }
  }
  if (!name.empty() && !clip && missingPose_ != name) {
    // Once per missing clip, not once a frame; the figure stands at rest.
    missingPose_ = name;
    Debug::LogError("Animator on " + gameObject().path() + ": controller '" + c.name + "' poses state '" + stateName_ +
                    "' with clip '" + name + "', which does not exist.");
  }
  // Also runs with a null clip, for a state that names none or whose clip is missing.
  poses_.Play(transform(), clip, Time::deltaTime);
}
