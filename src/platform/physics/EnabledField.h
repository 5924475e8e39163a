#pragma once
// Lets scene files and dumps carry a collider's "enabled" flag as a plain
// field: it forwards to the owning behaviour's own enable switch.
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"

struct EnabledField {
  explicit EnabledField(Behaviour* o) : owner(o) {}
  Behaviour* owner;  // the component that holds this field, never another
};

template <>
struct FieldTraits<EnabledField> {
  static std::string TypeName() { return "bool"; }
  static void Read(EnabledField& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const EnabledField& f);
  static GameObject* Target(const EnabledField&, std::optional<int>) { return nullptr; }
};
