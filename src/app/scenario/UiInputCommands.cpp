// Scenario commands of the input and the canvas (their rows, with usage and
// effect, are at the end).
#include <cmath>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNumbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
using Args = ScenarioArgs;

bool Key(ScenarioContext&, const Args& args, std::string& message) {
  InputSystem& input = InputSystem::Instance();
  // The shape in this command's row admits only "down" and "up" here, so a word other than "down"
  // means release. Whether the name is a key is decided by Press and Release through their result.
  const bool ok = args[0] == "down" ? input.Press(args[1]) : input.Release(args[1]);
  // Messages take the form "wanted, got found", so that they read on from the "expected" which
  // RunText prints before a failure.
  if (!ok) message = "a key name (\"w\", \"shift\", \"mouse1\" ...), got \"" + args[1] + "\"";
  return ok;
}

bool Axis(ScenarioContext&, const Args& args, std::string& message) {
  float value = 0;
  // Real refuses trailing characters, nan and values too large for a float, so the axis only ever
  // receives a finite number.
  if (!ScenarioNumbers::Real(args[1], value)) {
    message = "a number for axis " + args[0] + ", got \"" + args[1] + "\"";
    return false;
  }
  InputSystem::Instance().SetAxis(args[0], value);
  return true;
}

bool Click(ScenarioContext& ctx, const Args& args, std::string& message) {
  // As in the window, a tap reaches a scene only once its start steps have run.
  if (Runtime::Get().startsPending()) ctx.RunFrames(1);
  std::string error;
  // Looked up after the waiting frame, not before it: that frame runs game code, which may create
  // or destroy objects and leave an earlier pointer stale.
  GameObject* g = ctx.Resolve(args[0], error);
  if (!g) {
    message = "a button at " + args[0] + ", got " + error;
    return false;
  }
  Button* b = g->GetComponent<Button>();
  if (!b) {
    message = "a button on " + g->path() + ", got none";
    return false;
  }
  if (!b->pressable()) {
    // Names the first cause that holds, from the object down to the button. A pending destroy
    // replaces it, so an inactive object about to be destroyed is reported as "destroyed".
    std::string why = !g->activeInHierarchy() ? "inactive" : !b->enabled ? "disabled" : "not interactable";
    if (b->destroyRequested() || g->destroyRequested()) why = "destroyed";
    message = "button " + g->path() + " active and interactable, got " + why;
    return false;
  }
  b->Click();
  return true;
}

bool ExpectText(ScenarioContext& ctx, const Args& args, std::string& message) {
  std::string error;
  GameObject* g = ctx.Resolve(args[0], error);
  if (!g) {
    message = "text \"" + args[1] + "\" at " + args[0] + ", got " + error;
    return false;
  }
  // A button's caption lives on a child; the object's own text comes first.
  Text* t = g->GetComponent<Text>();
  if (!t) t = g->GetComponentInChildren<Text>(true);
  if (!t) {
    message = "a text element on " + g->path() + ", got none";
    return false;
  }
  // The comparison is exact: case and spaces count, and "" asks for an empty text.
  if (t->text != args[1]) {
    message = "text \"" + args[1] + "\" on " + g->path() + ", got \"" + t->text + "\"";
    return false;
  }
  return true;
}

}  // namespace

// The functions above index args without looking at its size, so the counts in a row must cover
// the highest index used: 2 for key, axis and expect text, 1 for click. The first word "expect"
// matters as well, since RunText uses it to decide when to renew its trigger count.
std::vector<ScenarioCommand> UiInputScenarioCommands() {
  return {
      MakeScenarioCommand("key", "key down|up NAME",
                          "press or release a key (\"w\", \"a\", \"s\", \"d\", \"e\", \"shift\", \"mouse1\", ...)", 2,
                          2, Key, ScenarioShapes::OneOf(0, {"down", "up"})),
      MakeScenarioCommand("axis", "axis NAME VALUE", "hold an input axis (\"Mouse X\") at VALUE until changed", 2, 2,
                          Axis),
      MakeScenarioCommand("click", "click OBJECT",
                          "tap the button on OBJECT: only if it is active in the hierarchy and interactable", 1, 1,
                          Click),
      MakeScenarioCommand("expect text", "expect text OBJECT \"TEXT\"",
                          "the text element on OBJECT (or its first child with one) shows exactly TEXT", 2, 2,
                          ExpectText),
  };
}
