#pragma once
// The words of a small enumeration, written once as a list in value order:
//   template <> struct EnumNames<LightType> { static constexpr std::array names{"directional", "point", "spot"}; };
// Value k is names[k]. Scene files, asset files and messages read and print
// the words through the helpers below, so no enumeration needs a switch of
// its own names or an if-chain to read them.
#include <optional>
#include <string>
#include <string_view>

template <class T>
struct EnumNames;

// The word of `v`, or nullptr for a value outside the list.
template <class T>
const char* EnumName(T v) {
  const auto& names = EnumNames<T>::names;
  const auto i = static_cast<size_t>(v);
  return i < names.size() ? names[i] : nullptr;
}

// The value whose word is `word`, if any.
template <class T>
std::optional<T> EnumFromName(std::string_view word) {
  const auto& names = EnumNames<T>::names;
  for (size_t i = 0; i < names.size(); ++i)
    if (word == names[i]) return static_cast<T>(i);
  return std::nullopt;
}

// Every word, for messages: "a, b or c".
template <class T>
std::string EnumChoices(const char* last = " or ") {
  const auto& names = EnumNames<T>::names;
  std::string out;
  for (size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + std::string(names[i]);
  return out;
}
