/*
 * Linear searches over a controller's lists, turning names into the indices that transitions
 * store.
 */
#include "platform/anim/AnimatorController.h"

const char* AnimatorParameterTypeName(AnimatorParameterType t) {
  const char* name = EnumName(t);
  return name ? name : "float";
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] == stateName) return static_cast<int>(i);
  return -1;
}

// Decides a trigger's lifetime in Animator::Update: true leaves it waiting, false lets it expire.
bool AnimatorController::UsedByTransition(int parameter) const {
  for (const AnimatorTransition& t : transitions)
    for (const AnimatorCondition& c : t.conditions)
      if (c.parameter == parameter) return true;
  return false;
}

// Empty entries do not count: one state with an empty "poses" object gives {""}, hence false.
bool AnimatorController::hasPoses() const {
  for (const std::string& p : poses)
    if (!p.empty()) return true;
  return false;
}
