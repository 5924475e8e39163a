#pragma once
// The text of the preference file: one JSON object whose members are the keys
// and whose values are 32-bit signed integers, e.g. {"level": 3, "sound": 1}.
// Kept apart from the store so the fuzzer can reach the parser directly.
#include <map>
#include <string>

namespace PrefsFile {
// Fills `out` (cleared first) and returns true when `text` is a well-formed
// store; otherwise returns false and says what is wrong in `error`.
bool Parse(const std::string& text, std::map<std::string, int>& out, std::string& error);

// Sorted keys, two-space indent, a final newline; Parse reads it back exactly.
// Every key must be storable (see IsStorableKey).
std::string Serialize(const std::map<std::string, int>& values);

// JSON text holds valid UTF-8 only, so a key with stray bytes cannot be saved.
bool IsStorableKey(const std::string& key);
}  // namespace PrefsFile
