/*
 * Turns a key press into a click on whichever of the two buttons a tap could reach.
 */
#include "level/PauseShortcut.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

void RegisterPauseShortcut() {
  ClassRegistry::Register<PauseShortcut>("PauseShortcut", [](ClassBuilder<PauseShortcut>& c) {
    c.Field("pauseButton", &PauseShortcut::pauseButton).Required();
    c.Field("resumeButton", &PauseShortcut::resumeButton).Required();
  });
}

bool PauseShortcut::PressIfOnTop(Button& button) {
  GameObject& g = button.gameObject();
  if (!UI::Visible(g) || !button.pressable()) return false;
  auto rect = UI::ScreenRect(g);
  if (!rect) return false;
  GameObject* hit = UI::Raycast(rect->center());
  // The ray may hit a child of the button, such as its label, so the search climbs from the hit
  // object through its parents.
  for (GameObject* h = hit; h; h = h->transform().parent() ? &h->transform().parent()->gameObject() : nullptr)
    if (h == &g) {
      button.Click();
      return true;
    }
  return false;
}

void PauseShortcut::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::P)) return;
  // Pause is tried only when resume was not clicked, so one press cannot resume and pause again.
  if (!PressIfOnTop(*resumeButton)) PressIfOnTop(*pauseButton);
}
