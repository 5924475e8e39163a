#pragma once
// What the unattended player sees of the screens, and the taps it makes:
// only buttons that are showing and pressable, as a player's finger would.
#include <optional>
#include <string>

namespace BotScreen {
// Taps the first pressable button whose calls include `method`
// ("Class.Method", with `argument` when given). False when none is showing.
bool Press(const std::string& method, std::optional<int> argument = std::nullopt);
// Whether a pressable button calling `method` is showing.
bool Showing(const std::string& method, std::optional<int> argument = std::nullopt);
}  // namespace BotScreen
