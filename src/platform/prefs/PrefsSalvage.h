#pragma once
// What can still be read from a damaged preference file: every top-level key
// whose value is a 32-bit integer (or a whole number written as 5.0), read up
// to the first point where the text stops being JSON. Trailing bytes, a cut
// off end or one bad value cost only what they touch.
#include <map>
#include <string>
#include <vector>

namespace PrefsSalvage {
struct Result {
  std::map<std::string, int> values;
  // One line per key that was dropped or read with a change, e.g.
  // "\"Level\": 5.0 read as 5" or "\"coins\": a string is not an integer".
  std::vector<std::string> notes;
};

Result Read(const std::string& text);
}  // namespace PrefsSalvage
