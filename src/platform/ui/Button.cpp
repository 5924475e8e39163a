#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/content/ComponentChecks.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/ui/ClickSound.h"

void RegisterButton() {
  ClassRegistry::Register<Button>("Button", [](ClassBuilder<Button>& c) {
    c.Field("enabled", &Button::enabled);
    c.Field("interactable", &Button::interactable);
    c.Field("onClick", &Button::onClick).AtLeast(1);
    c.Method("Click", &Button::Click);
  });
}

namespace {

// The content check tries every call as a tap would, so a misspelt method
// is found before anyone taps the button.
const bool checked = ComponentChecks::Add<Button>([](const Button& b, ComponentChecks::Findings& out) {
  const std::vector<ButtonCall>& calls = b.onClick.items();
  for (size_t i = 0; i < calls.size(); ++i) {
    const ButtonCall& call = calls[i];
    const std::string where = "/onClick/" + std::to_string(i);
    if (std::string problem = call.Problem(); !problem.empty()) {
      out.push_back({where, problem});
    } else if (call.argument && !ClassRegistry::Find(call.className())->FindMethod(call.methodName())->takesInt) {
      out.push_back({where + "/arg", call.method + " takes no argument"});
    }
  }
});
}  // namespace

bool Button::pressable() const {
  return enabled && interactable && !destroyRequested() && gameObject().activeInHierarchy();
}

void Button::Click() {
  ++clickCount_;
  // Keep the path now: a call may destroy this button.
  const std::string who = "button " + gameObject().path();
  if (ClickSound* sound = ClickSound::For(gameObject()))
    Runtime::Get().RunStep(sound, "click sound", [sound] { sound->Play(); });
  // Copy the list: a call may change this button's calls.
  const std::vector<ButtonCall> calls = onClick.items();
  for (size_t i = 0; i < calls.size(); ++i) calls[i].Invoke(who + " onClick[" + std::to_string(i) + "]");
}
