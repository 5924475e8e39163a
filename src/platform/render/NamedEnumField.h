#pragma once
// Scene files name small enumerations by word ("spot", "radial") rather than
// by number; the number is still accepted. A class opts in with
//   template <> struct EnumNames<LightType> { static constexpr std::array names{"directional", ...}; };
//   template <> struct FieldTraits<LightType> : NamedEnumTraits<LightType> {};
// Values are the positions in the list.
#include <array>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/JsonInteger.h"

template <class T>
struct EnumNames;

template <class T>
struct NamedEnumTraits {
  static std::string TypeName() { return "one of " + Choices(); }
  static void Read(T& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
    const auto& names = EnumNames<T>::names;
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (s == names[i]) {
          out = static_cast<T>(i);
          return;
        }
      throw FieldValueError("unknown value \"" + s + "\", expected one of " + Choices());
    }
    if (v.is_number_integer()) {
      const auto n = JsonExactInteger<long long>(v);
      if (!n || *n < 0 || *n >= static_cast<long long>(names.size()))
        throw FieldValueError("value " + v.dump() + " out of range, expected one of " + Choices());
      out = static_cast<T>(*n);
      return;
    }
    throw FieldValueError("expected one of " + Choices());
  }
  static nlohmann::json Write(const T& v) { return Name(v); }
  static GameObject* Target(const T&, std::optional<int>) { return nullptr; }

  static std::string Name(T v) {
    const auto& names = EnumNames<T>::names;
    const auto i = static_cast<size_t>(v);
    return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(v));
  }
  static std::string Choices() {
    std::string out;
    for (const char* n : EnumNames<T>::names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
  }
};
