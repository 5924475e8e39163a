/*
 * Converts strings, vectors and colours between JSON and their C++ values. Each Read checks the
 * shape and throws FieldValueError before it assigns, so a failed read leaves the field as it was.
 * Numbers in arrays go through JsonFloat, which guards the narrowing to float.
 */
#include "platform/core/FieldTraits.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

float JsonFloat(const nlohmann::json& v) {
  if (!v.is_number()) throw FieldValueError("expected a number");
  const double d = v.get<double>();
  // Compared as a double, before the cast: 1e39 is finite here but above the largest float, about
  // 3.4e38, so it is refused.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw FieldValueError("number out of range");
  return static_cast<float>(d);
}

void FieldTraits<std::string>::Read(std::string& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (!v.is_string()) throw FieldValueError("expected a string");
  out = v.get<std::string>();
}
nlohmann::json FieldTraits<std::string>::Write(const std::string& v) { return v; }

void FieldTraits<Vector3>::Read(Vector3& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw FieldValueError("expected [x, y, z]");
  out = {JsonFloat(v[0]), JsonFloat(v[1]), JsonFloat(v[2])};
}
nlohmann::json FieldTraits<Vector3>::Write(const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A colour read from a hex string is also written as four numbers.
nlohmann::json FieldTraits<Color>::Write(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

void FieldTraits<Color>::Read(Color& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (v.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    std::string s = v.get<std::string>();
    // Alpha starts at 255, so the form without alpha digits comes out opaque.
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    if (s.size() == 7 && s[0] == '#')
      n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
    else if (s.size() == 9 && s[0] == '#')
      n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
    // n counts the channels converted and stays 0 when the length or the '#' is wrong.
    if (n < 3) throw FieldValueError("expected a colour \"#RRGGBB\" or [r, g, b, a]");
    // "#FF8000" scans as 255, 128, 0 and becomes 1, about 0.502, 0 with alpha 1.
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    throw FieldValueError("expected a colour \"#RRGGBB\" or [r, g, b, a]");
  for (auto& e : v)
    if (!e.is_number()) throw FieldValueError("expected a colour \"#RRGGBB\" or [r, g, b, a]");
  // Array numbers are taken as they stand, neither divided by 255 nor clamped.
  out = {JsonFloat(v[0]), JsonFloat(v[1]), JsonFloat(v[2]), v.size() == 4 ? JsonFloat(v[3]) : 1.0f};
}
