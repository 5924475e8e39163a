#pragma once
// Escape or P on a keyboard (the gamepad's start button comes in as P)
// presses the level's own pause button, or its resume button while the
// pause screen shows, exactly as a tap on it would: only when that button is
// on screen, on top and can be pressed. So the keys do nothing behind the
// briefing, the information panel or the outcome screens.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Button;

class PauseShortcut : public Behaviour {
 public:
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;

  void Update() override;

 private:
  static bool PressIfOnTop(Button& button);
};
