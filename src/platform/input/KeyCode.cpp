/*
 * Translates between key names and codes. Letters and digits are their own codes and skip the
 * table, which holds the longer names and may list several for one code.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {
const std::map<std::string, int>& Named() {
  static const std::map<std::string, int> names = {
      {"backspace", KeyCode::Backspace},   {"tab", KeyCode::Tab},
      {"return", KeyCode::Return},         {"enter", KeyCode::Return},
      {"escape", KeyCode::Escape},         {"space", KeyCode::Space},
      {"up", KeyCode::UpArrow},            {"down", KeyCode::DownArrow},
      {"right", KeyCode::RightArrow},      {"left", KeyCode::LeftArrow},
      {"right shift", KeyCode::RightShift}, {"left shift", KeyCode::LeftShift},
      {"shift", KeyCode::LeftShift},       {"right ctrl", KeyCode::RightControl},
      {"left ctrl", KeyCode::LeftControl}, {"right alt", KeyCode::RightAlt},
      {"left alt", KeyCode::LeftAlt},      {"mouse0", KeyCode::Mouse0},
      {"mouse1", KeyCode::Mouse1},         {"mouse2", KeyCode::Mouse2},
  };
  return names;
}
}  // namespace

int KeyCode::FromName(const std::string& raw) {
  std::string name = raw;
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name.size() == 1) {
    const char c = name[0];
    // "W" is lowered to 'w' and returns 119, the value of KeyCode::W.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  }
  auto it = Named().find(name);
  return it == Named().end() ? None : it->second;
}

std::string KeyCode::Name(int code) {
  if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
  if (code == LeftShift) return "left shift";
  // The map is walked in alphabetical order, so without this case Return would come out as
  // "enter".
  if (code == Return) return "return";
  for (const auto& [name, c] : Named())
    if (c == code) return name;
  return "";
}
