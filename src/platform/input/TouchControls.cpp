/*
 * Assigns each finger to a button, the stick or the look pad when it lands, and sends its later
 * moves and its lift to that same control. The fingers_ map holds these assignments. Buttons and
 * the stick report key changes through feed_, while the stick's value and the pad's drag are left
 * for the owner to read.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/input/KeyCode.h"

void TouchControls::Layout(int w, int h, float pixelsPerDp) {
  Layout(w, h, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pixelsPerDp);
}

void TouchControls::Layout(int w, int h, const Rect& safe, float pixelsPerDp) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Sizes follow the shorter side, so they survive turning the screen: 1920 by 1080 and 1080 by
  // 1920 both give a radius of 129.6.
  const float unit = std::min(fw, fh);
  const float perDp = pixelsPerDp > 0 ? pixelsPerDp : 1.0f;
  // At 2 pixels per dp this is 0.05 per pixel, so a drag of 20 pixels (10 dp) gives 1 axis unit.
  look.sensitivity = kLookPerDp / perDp;
  look.pinchSensitivity = kPinchPerDp / perDp;
  stick.radius = 0.12f * unit;
  stick.centre = {safe.x + 0.2f * unit, safe.yMax() - 0.2f * unit};
  look.area = {fw / 2, safe.y, fw / 2, safe.height};
  const float side = 0.12f * unit, gap = 0.03f * unit;
  // Only buttons the game answers to are shown: a button that does nothing
  // teaches the player that the controls are broken.
  buttons = {
      {{safe.xMax() - side - gap, safe.yMax() - side - gap, side, side}, KeyCode::LeftShift, "run"},
  };
}

bool TouchControls::FingerDown(int finger, const Vector2& p) {
  // A finger reported down twice is lifted first, so that the key it held is let go.
  if (fingers_.count(finger)) FingerUp(finger);
  // Buttons sit on top of the look pad, so they come first.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].area.Contains(p)) {
      fingers_[finger] = {Part::Button, i};
      feed_(buttons[i].key, true, false);
      return true;
    }
  const bool stickFree = std::none_of(fingers_.begin(), fingers_.end(),
                                      [](const auto& f) { return f.second.part == Part::Stick; });
  if (stickFree && stick.Grabs(p)) {
    fingers_[finger] = {Part::Stick};
    stick.Begin(p);
    UpdateStickKeys();
    return true;
  }
  // The look pad takes two fingers: the second one pinches.
  const size_t onLook = static_cast<size_t>(std::count_if(
      fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.part == Part::Look; }));
  if (onLook < 2 && look.Grabs(p)) {
    // If the finger in slot 0 lifted while the other stayed, the newcomer must get slot 0, not 1.
    const size_t slot = onLook == 0 ? 0 : FreeLookSlot();
    fingers_[finger] = {Part::Look, slot};
    look.Begin(p, static_cast<int>(slot));
    return true;
  }
  return false;
}

void TouchControls::FingerMove(int finger, const Vector2& p) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  if (it->second.part == Part::Stick) {
    stick.Move(p);
    UpdateStickKeys();
  } else if (it->second.part == Part::Look) {
    look.Move(p, static_cast<int>(it->second.button));
  }
}

void TouchControls::FingerUp(int finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // Copied because erase invalidates the iterator. The entry goes before the control is told.
  const Hold h = it->second;
  fingers_.erase(it);
  switch (h.part) {
    case Part::Stick:
      stick.End();
      UpdateStickKeys();
      break;
    case Part::Look:
      look.End(static_cast<int>(h.button));
      break;
    case Part::Button:
      // The button list is public and may have shrunk since the touch, so the stored index is
      // checked.
      if (h.button < buttons.size()) feed_(buttons[h.button].key, false, false);
      break;
  }
}

size_t TouchControls::FreeLookSlot() const {
  for (const auto& [id, hold] : fingers_)
    if (hold.part == Part::Look) return hold.button == 0 ? 1 : 0;
  return 0;
}

// FingerUp erases from fingers_, so each pass starts again at the beginning instead of iterating.
void TouchControls::ReleaseAll() {
  while (!fingers_.empty()) FingerUp(fingers_.begin()->first);
}

// Feeds only the differences from stickKeys_. A value of (0.6, 0.7) at threshold 0.5 holds D and W
// together; after the stick ends, the value is zero and whatever it held is released.
void TouchControls::UpdateStickKeys() {
  const Vector2 v = stick.value();
  const std::pair<int, bool> wanted[] = {
      {KeyCode::W, v.y > stickKeyThreshold},
      {KeyCode::S, v.y < -stickKeyThreshold},
      {KeyCode::D, v.x > stickKeyThreshold},
      {KeyCode::A, v.x < -stickKeyThreshold},
  };
  for (const auto& [key, down] : wanted) {
    if (stickKeys_[key] == down) continue;
    stickKeys_[key] = down;
    feed_(key, down, true);
  }
}
