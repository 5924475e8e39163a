#include "platform/ui/Button.h"

#include "platform/core/ClassRegistry.h"

namespace {
const bool registered = ClassRegistry::Register<Button>("Button", [](ClassBuilder<Button>& c) {
  c.Field("enabled", &Button::enabled);
  c.Field("interactable", &Button::interactable);
  c.Field("onClick", &Button::onClick);
  c.Method("Click", &Button::Click);
});
}  // namespace

bool Button::pressable() const {
  return enabled && interactable && !destroyRequested() && gameObject().activeInHierarchy();
}

void Button::Click() {
  ++clickCount_;
  // Keep the path now: a call may destroy this button.
  const std::string who = "button " + gameObject().path();
  // Copy the list: a call may change this button's calls.
  const std::vector<ButtonCall> calls = onClick.items();
  for (size_t i = 0; i < calls.size(); ++i) calls[i].Invoke(who + " onClick[" + std::to_string(i) + "]");
}
