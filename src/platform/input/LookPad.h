#pragma once
// The on-screen look pad: dragging a finger across it turns the view like the
// mouse does. The drag since the last frame, times `sensitivity`, becomes
// "Mouse X" (right positive) and "Mouse Y" (up positive). A second finger on
// the pad makes a pinch: while two fingers are down the view does not turn,
// and the change of their distance, times `pinchSensitivity`, zooms
// (spreading them is positive).
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

class LookPad {
 public:
  Rect area;
  float sensitivity = 0.1f;        // axis units per pixel dragged
  float pinchSensitivity = 0.01f;  // zoom units per pixel of spread

  bool Grabs(const Vector2& p) const { return area.Contains(p); }
  // The first finger (0) and the pinching second one (1).
  void Begin(const Vector2& p, int finger = 0);
  void Move(const Vector2& p, int finger = 0);
  void End(int finger = 0);
  bool held() const { return held_[0] || held_[1]; }
  bool pinching() const { return held_[0] && held_[1]; }
  // The drag gathered since the last call, as axis values; starts again at zero.
  Vector2 TakeDelta();
  // The pinch gathered since the last call; starts again at zero.
  float TakePinch();

 private:
  float Spread() const { return glm::length(last_[1] - last_[0]); }
  bool held_[2] = {false, false};
  Vector2 last_[2] = {{0, 0}, {0, 0}};
  Vector2 drag_{0, 0};
  float pinch_ = 0;
};
