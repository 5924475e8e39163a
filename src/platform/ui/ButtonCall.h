#pragma once
// One entry of a button's onClick list: a method, named "Class.Method", of the
// first component of that class on the target object, with an optional
// integer argument.
//   { "target": "/Canvas/Manager", "call": "UIManage.Paused" }
//   { "target": "/Canvas/Manager", "call": "LevelManager.Level", "arg": 7 }
#include <optional>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct ButtonCall {
  Ref<GameObject> target;
  std::string method;  // "Class.Method"
  std::optional<int> argument;

  std::string className() const;
  std::string methodName() const;
  // What keeps this call from running (missing target, unknown class or
  // method ...), or an empty string when it can run. Used by the content check too.
  std::string Problem() const;
  // Runs the call. When it cannot run, or the method fails, one error line
  // names `who` (the button and entry) and false is returned; the game goes on.
  bool Invoke(const std::string& who) const;
};

template <>
struct FieldTraits<ButtonCall> {
  static std::string TypeName() { return "button call"; }
  static void Read(ButtonCall& out, const nlohmann::json& v, FieldResolver& r, const std::string& name);
  static nlohmann::json Write(const ButtonCall& c);
  static GameObject* Target(const ButtonCall& c, std::optional<int>) { return c.target.get(); }
};
