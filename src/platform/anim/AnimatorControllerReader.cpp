// Reads the "controllers" section of an asset file. One controller:
//
//   { "name": "Door",
//     "parameters": [ { "name": "open",    "type": "trigger" },
//                     { "name": "isOpen",  "type": "bool",  "default": false },
//                     { "name": "Forward", "type": "float", "default": 0 },
//                     { "name": "visits",  "type": "int",   "default": 0 } ],
//     "states": [ "Closed", "Open" ],
//     "transitions": [ { "from": "Closed", "to": "Open",   "when": [ "open" ] },
//                      { "from": "any",    "to": "Closed", "when": [ "!isOpen", "visits > 2" ] } ] }
//
// "poses": { "Walk": "mother.walk", ... } names the pose clip each state shows
// on the figure (PosePlayer.h); every state but the first needs one, and the
// first, left out, shows the rest pose (a door's "Closed").
// "states", "transitions" and "poses" may be left out. The first state is where an
// Animator starts. A condition is "PARAM" (bool true, or trigger set),
// "!PARAM" (bool false), or "PARAM OP NUMBER" with OP > or < for floats and
// > < == != for ints. All conditions of a transition must hold; a transition
// "from" "any" fires from every state but its own target and needs a condition.
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/DescriptionChecks.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/JsonInteger.h"

namespace {
using nlohmann::json;

using DescriptionChecks::OnlyKeys;

std::string NeedString(const json& j, const char* key, const std::string& what) {
  if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
    throw FieldValueError(what + ": \"" + key + "\" must be a non-empty string");
  return j[key].get<std::string>();
}

AnimatorParameter ReadParameter(const json& j, const std::string& where) {
  if (!j.is_object()) throw FieldValueError(where + ": expected { \"name\": ..., \"type\": ... }");
  OnlyKeys(j, {"name", "type", "default"}, where);
  AnimatorParameter p;
  p.name = NeedString(j, "name", where);
  std::string type = NeedString(j, "type", where);
  const std::string what = "parameter '" + p.name + "'";
  const json* def = j.contains("default") ? &j["default"] : nullptr;
  const std::optional<AnimatorParameterType> kind = EnumFromName<AnimatorParameterType>(type);
  if (!kind)
    throw FieldValueError(what + ": unknown type '" + type + "' (" + EnumChoices<AnimatorParameterType>() + ")");
  p.type = *kind;
  switch (p.type) {
    case AnimatorParameterType::Float:
      if (def && !def->is_number()) throw FieldValueError(what + ": default must be a number");
      if (def) p.defaultFloat = JsonFloat(*def);
      break;
    case AnimatorParameterType::Int:
      if (def && !def->is_number_integer()) throw FieldValueError(what + ": default must be an integer");
      if (def && !JsonExactInteger<int>(*def))
        throw FieldValueError(what + ": default " + def->dump() + " is outside the 32-bit range");
      if (def) p.defaultInt = *JsonExactInteger<int>(*def);
      break;
    case AnimatorParameterType::Bool:
      if (def && !def->is_boolean()) throw FieldValueError(what + ": default must be true or false");
      if (def) p.defaultBool = def->get<bool>();
      break;
    case AnimatorParameterType::Trigger:
      if (def) throw FieldValueError(what + ": a trigger has no default");
      break;
  }
  return p;
}

AnimatorCondition ReadCondition(const AnimatorController& c, const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  const std::string what = "condition \"" + text + "\"";
  if (words.size() != 1 && words.size() != 3)
    throw FieldValueError(what + ": expected PARAM, !PARAM or PARAM OP NUMBER");
  AnimatorCondition cond;
  std::string name = words[0];
  bool negated = words.size() == 1 && !name.empty() && name[0] == '!';
  if (negated) name.erase(0, 1);
  cond.parameter = c.FindParameter(name);
  if (cond.parameter < 0) throw FieldValueError(what + ": no parameter named '" + name + "'");
  const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
  if (words.size() == 1) {
    if (type == AnimatorParameterType::Bool) {
      cond.op = negated ? AnimatorCondition::Op::IfNot : AnimatorCondition::Op::If;
    } else if (type == AnimatorParameterType::Trigger && !negated) {
      cond.op = AnimatorCondition::Op::If;
    } else {
      throw FieldValueError(what + ": a " + AnimatorParameterTypeName(type) + " parameter needs OP NUMBER");
    }
    return cond;
  }
  const std::string& op = words[1];
  if (op == ">") cond.op = AnimatorCondition::Op::Greater;
  else if (op == "<") cond.op = AnimatorCondition::Op::Less;
  else if (op == "==") cond.op = AnimatorCondition::Op::Equals;
  else if (op == "!=") cond.op = AnimatorCondition::Op::NotEqual;
  else throw FieldValueError(what + ": unknown operator '" + op + "'");
  bool comparesEqual = cond.op == AnimatorCondition::Op::Equals || cond.op == AnimatorCondition::Op::NotEqual;
  if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
    throw FieldValueError(what + ": a " + AnimatorParameterTypeName(type) + " parameter takes no operator");
  if (type == AnimatorParameterType::Float && comparesEqual)
    throw FieldValueError(what + ": float parameters compare with > or < only");
  size_t used = 0;
  try {
    cond.threshold = std::stof(words[2], &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != words[2].size()) throw FieldValueError(what + ": '" + words[2] + "' is not a number");
  if (type == AnimatorParameterType::Int && words[2].find_first_of(".eE") != std::string::npos)
    throw FieldValueError(what + ": an int parameter compares with an integer");
  return cond;
}

int ReadStateName(const AnimatorController& c, const json& j, const char* key, bool allowAny, const std::string& where) {
  std::string name = NeedString(j, key, where);
  if (allowAny && name == "any") return -1;
  int index = c.FindState(name);
  if (index < 0) throw FieldValueError(where + ": no state named '" + name + "'");
  return index;
}

void ReadController(const json& j) {
  if (!j.is_object()) throw FieldValueError("a controller must be an object");
  auto c = std::make_unique<AnimatorController>();
  c->name = NeedString(j, "name", "controller");
  const std::string what = "controller '" + c->name + "'";
  OnlyKeys(j, {"name", "parameters", "states", "transitions", "poses"}, what);

  if (j.contains("parameters")) {
    if (!j["parameters"].is_array()) throw FieldValueError(what + ": \"parameters\" must be an array");
    for (size_t i = 0; i < j["parameters"].size(); ++i) {
      AnimatorParameter p = ReadParameter(j["parameters"][i], what + " parameters[" + std::to_string(i) + "]");
      if (c->FindParameter(p.name) >= 0) throw FieldValueError(what + ": parameter '" + p.name + "' twice");
      c->parameters.push_back(std::move(p));
    }
  }
  if (j.contains("states")) {
    if (!j["states"].is_array()) throw FieldValueError(what + ": \"states\" must be an array of names");
    for (const json& s : j["states"]) {
      if (!s.is_string() || s.get<std::string>().empty() || s.get<std::string>() == "any")
        throw FieldValueError(what + ": each state is a name (and not \"any\")");
      if (c->FindState(s.get<std::string>()) >= 0)
        throw FieldValueError(what + ": state '" + s.get<std::string>() + "' twice");
      c->states.push_back(s.get<std::string>());
    }
  }
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) throw FieldValueError(what + ": \"transitions\" must be an array");
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
      const json& tj = j["transitions"][i];
      const std::string where = what + " transitions[" + std::to_string(i) + "]";
      if (!tj.is_object()) throw FieldValueError(where + ": expected { \"from\", \"to\", \"when\" }");
      OnlyKeys(tj, {"from", "to", "when"}, where);
      AnimatorTransition t;
      t.from = ReadStateName(*c, tj, "from", true, where);
      t.to = ReadStateName(*c, tj, "to", false, where);
      if (tj.contains("when")) {
        if (!tj["when"].is_array()) throw FieldValueError(where + ": \"when\" must be an array of conditions");
        for (const json& cj : tj["when"]) {
          if (!cj.is_string()) throw FieldValueError(where + ": each condition is a string");
          t.conditions.push_back(ReadCondition(*c, cj.get<std::string>()));
        }
      }
      // With nothing to wait for it would fire again every frame.
      if (t.from < 0 && t.conditions.empty())
        throw FieldValueError(where + ": a transition from any state needs a condition");
      c->transitions.push_back(std::move(t));
    }
  }
  if (j.contains("poses")) {
    if (!j["poses"].is_object()) throw FieldValueError(what + ": \"poses\" must map state names to clip names");
    c->poses.assign(c->states.size(), "");
    for (auto& [state, clip] : j["poses"].items()) {
      const int index = c->FindState(state);
      if (index < 0) throw FieldValueError(what + ": poses: no state named '" + state + "'");
      if (!clip.is_string() || clip.get<std::string>().empty())
        throw FieldValueError(what + ": poses: '" + state + "' needs a clip name");
      c->poses[static_cast<size_t>(index)] = clip.get<std::string>();
    }
    // Only the first state (where an Animator starts) may hold the rest pose:
    // a door whose "Open" had no clip would never move.
    for (size_t s = 1; s < c->states.size(); ++s)
      if (c->poses[s].empty())
        throw FieldValueError(what + ": poses: state '" + c->states[s] + "' needs a clip (only the first state may have none)");
  }
  Assets::Add(std::move(c));
}

}  // namespace

void RegisterAnimatorControllerReader() {
  AssetKinds::Register("controllers", ReadController,
                       {{"poses/*", "clips", "the first state without a pose clip holds the figure in its rest pose"}});
}
