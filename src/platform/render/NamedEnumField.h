#pragma once
// Scene files name small enumerations by word ("spot", "radial") rather than
// by number; the number is still accepted. A class opts in with
//   template <> struct EnumNames<LightType> { static constexpr std::array names{"directional", ...}; };
//   template <> struct FieldTraits<LightType> : NamedEnumTraits<LightType> {};
// Values are the positions in the list (platform/core/EnumNames.h).
#include <array>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/JsonInteger.h"

template <class T>
struct NamedEnumTraits {
  static std::string TypeName() { return "one of " + Choices(); }
  static void Read(T& out, const JsonOf<T>& v, FieldResolver&, const std::string&) {
    if (v.is_string()) {
      const std::string s = v.template get<std::string>();
      if (const std::optional<T> named = EnumFromName<T>(s)) {
        out = *named;
        return;
      }
      throw FieldValueError("unknown value \"" + s + "\", expected one of " + Choices());
    }
    if (v.is_number_integer()) {
      const auto n = JsonExactInteger<long long>(v);
      if (!n || *n < 0 || *n >= static_cast<long long>(EnumNames<T>::names.size()))
        throw FieldValueError("value " + v.dump() + " out of range, expected one of " + Choices());
      out = static_cast<T>(*n);
      return;
    }
    throw FieldValueError("expected one of " + Choices());
  }
  static JsonOf<T> Write(const T& v) { return Name(v); }
  static GameObject* Target(const T&, std::optional<int>) { return nullptr; }

  static std::string Name(T v) {
    const char* name = EnumName(v);
    return name ? std::string(name) : std::to_string(static_cast<int>(v));
  }
  static std::string Choices() { return EnumChoices<T>(", "); }
};
