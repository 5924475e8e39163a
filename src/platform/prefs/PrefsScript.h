#pragma once
// The scenario commands that touch the store, ready for the scenario runner
// to register: `args` are the words after the command name. Both return false
// with `message` set (what follows "expected " in a failure line) on failure.
#include <string>
#include <vector>

namespace PrefsScript {
// "prefs": clear | set KEY INT | unset KEY
bool Change(const std::vector<std::string>& args, std::string& message);
// "expect prefs": KEY INT | KEY absent
bool Expect(const std::vector<std::string>& args, std::string& message);
}  // namespace PrefsScript
