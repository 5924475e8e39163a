#pragma once
// A button on a canvas: a tap on it (UI::Tap) or a scenario "click" runs its
// onClick calls in order. A disabled or non-interactable button does nothing.
// A ClickSound on the button or above it sounds the press.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ButtonCall.h"

class Button : public Component {
 public:
  bool enabled = true;
  bool interactable = true;
  Array<ButtonCall> onClick;

  // Can be pressed now: enabled and interactable on an object active in the hierarchy.
  bool pressable() const;
  // Runs every onClick call, whatever the state; a call that cannot run
  // writes one error line and the next call still runs.
  void Click();
  long long clickCount() const { return clickCount_; }

 private:
  long long clickCount_ = 0;
};
