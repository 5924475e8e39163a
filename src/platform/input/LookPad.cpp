#include "platform/input/LookPad.h"

void LookPad::Begin(const Vector2& p) {
  held_ = true;
  last_ = p;
}

void LookPad::Move(const Vector2& p) {
  if (!held_) return;
  drag_ += p - last_;
  last_ = p;
}

Vector2 LookPad::TakeDelta() {
  const Vector2 d(drag_.x * sensitivity, -drag_.y * sensitivity);
  drag_ = {0, 0};
  return d;
}
