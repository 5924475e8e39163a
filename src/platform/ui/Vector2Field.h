#pragma once
// Two-number fields of the canvas elements: [x, y].
#include "platform/core/FieldTraits.h"

template <>
struct FieldTraits<Vector2> {
  static std::string TypeName() { return "vector2"; }
  static void Read(Vector2& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw FieldValueError("expected [x, y]");
    out = {JsonFloat(v[0]), JsonFloat(v[1])};
  }
  static nlohmann::json Write(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
  static GameObject* Target(const Vector2&, std::optional<int>) { return nullptr; }
};
