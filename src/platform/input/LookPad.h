#pragma once
// The on-screen look pad: dragging a finger across it turns the view like the
// mouse does. The drag since the last frame, times `sensitivity`, becomes
// "Mouse X" (right positive) and "Mouse Y" (up positive).
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

class LookPad {
 public:
  Rect area;
  float sensitivity = 0.1f;  // axis units per pixel dragged

  bool Grabs(const Vector2& p) const { return area.Contains(p); }
  void Begin(const Vector2& p);
  void Move(const Vector2& p);
  void End() { held_ = false; }
  bool held() const { return held_; }
  // The drag gathered since the last call, as axis values; starts again at zero.
  Vector2 TakeDelta();

 private:
  bool held_ = false;
  Vector2 last_{0, 0};
  Vector2 drag_{0, 0};
};
