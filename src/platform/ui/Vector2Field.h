#pragma once
// Two-number fields of the canvas elements: [x, y].
#include "platform/core/FieldTraits.h"

template <>
struct FieldTraits<Vector2> {
  static std::string TypeName() { return "vector2"; }
  static void Read(Vector2& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const Vector2& v);
  static GameObject* Target(const Vector2&, std::optional<int>) { return nullptr; }
};
