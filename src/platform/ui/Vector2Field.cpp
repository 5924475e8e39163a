/*
 * Reads a Vector2 from a JSON array of exactly two numbers, rejecting other shapes with
 * FieldValueError, and writes it back the same way.
 */
#include "platform/ui/Vector2Field.h"

#include <nlohmann/json.hpp>

void FieldTraits<Vector2>::Read(Vector2& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw FieldValueError("expected [x, y]");
  out = {JsonFloat(v[0]), JsonFloat(v[1])};
}

nlohmann::json FieldTraits<Vector2>::Write(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
