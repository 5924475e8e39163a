/*
 * Looks a button up by the method its click calls; tapping and asking share that lookup, so both
 * judge a button alike.
 */
#include "app/autoplay/BotScreen.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace {
Button* Find(const std::string& method, std::optional<int> argument) {
  for (Button* b : World::FindObjectsOfType<Button>()) {
    if (!b->pressable()) continue;
    // Without an argument the method name alone decides; one matching call among several is
    // enough.
    for (const ButtonCall& call : b->onClick.items())
      if (call.method == method && (!argument || call.argument == argument)) return b;
  }
  return nullptr;
}
}  // namespace

bool BotScreen::Press(const std::string& method, std::optional<int> argument) {
  Button* b = Find(method, argument);
  if (!b) return false;
  b->Click();
  return true;
}

bool BotScreen::Showing(const std::string& method, std::optional<int> argument) {
  return Find(method, argument) != nullptr;
}
