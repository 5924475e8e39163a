#pragma once
// A controller asset: the named parameters an Animator carries, and an
// optional small state machine whose transitions fire on those parameters
// ("Closed" -> "Open" on the trigger "open"). Shared by every Animator that
// uses it; the per-object values live in the Animator.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/EnumNames.h"

enum class AnimatorParameterType { Float, Bool, Int, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array names{"float", "bool", "int", "trigger"};
};

const char* AnimatorParameterTypeName(AnimatorParameterType t);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// One test of a transition: "Forward > 0.1", "isOpen", "!isOpen", "open".
struct AnimatorCondition {
  enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = 0;  // index into AnimatorController::parameters
  Op op = Op::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 is "from any state"
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<std::string> states;  // the first is where an Animator starts
  std::vector<AnimatorTransition> transitions;
  // The pose clip shown in each state (by state index; "" for none), see
  // PosePlayer.h.
  std::vector<std::string> poses;
  bool hasPoses() const;

  // Index of the parameter or state of that name, or -1.
  int FindParameter(const std::string& parameterName) const;
  int FindState(const std::string& stateName) const;
  // True when some transition tests this parameter (triggers that no
  // transition consumes are cleared after one frame).
  bool UsedByTransition(int parameter) const;
};
