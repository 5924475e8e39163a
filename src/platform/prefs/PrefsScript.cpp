/*
 * Turns scenario words into PlayerPrefs calls, either changing the store or comparing it with an
 * expected value. Numbers pass through ParseInt before the store is written or compared, so a
 * malformed one ends in a message and leaves the store untouched.
 */
#include "platform/prefs/PrefsScript.h"

#include <charconv>

#include "platform/prefs/PlayerPrefs.h"

namespace {
// from_chars stops at the first character it cannot use, so "12x" is caught by ptr falling short
// of the end, and 2147483648 by the error code.
bool ParseInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && !word.empty();
}
}  // namespace

bool PrefsScript::Change(const std::vector<std::string>& args, std::string& message) {
  if (args.size() == 1 && args[0] == "clear") {
    PlayerPrefs::DeleteAll();
    return true;
  }
  // The word count is part of the match, so "unset" without a key falls through to the usage
  // message.
  if (args.size() == 2 && args[0] == "unset") {
    PlayerPrefs::DeleteKey(args[1]);
    return true;
  }
  if (args.size() == 3 && args[0] == "set") {
    int value = 0;
    if (!ParseInt(args[2], value)) {
      message = "a 32-bit integer for prefs set " + args[1] + ", got \"" + args[2] + "\"";
      return false;
    }
    PlayerPrefs::SetInt(args[1], value);
    return true;
  }
  message = "prefs clear, prefs set KEY INT or prefs unset KEY";
  return false;
}

bool PrefsScript::Expect(const std::vector<std::string>& args, std::string& message) {
  if (args.size() != 2) {
    message = "expect prefs KEY INT or expect prefs KEY absent";
    return false;
  }
  const std::string& key = args[0];
  const std::string actual = PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "absent";
  int wanted = 0;
  if (args[1] != "absent" && !ParseInt(args[1], wanted)) {
    message = "an integer or absent for expect prefs " + key + ", got \"" + args[1] + "\"";
    return false;
  }
  // HasKey is asked first so that an absent key cannot pass as a number, not even 0.
  const bool ok = args[1] == "absent" ? !PlayerPrefs::HasKey(key)
                                      : PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) == wanted;
  if (ok) return true;
  message = "prefs " + key + " " + args[1] + ", got " + actual;
  return false;
}
