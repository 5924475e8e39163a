/*
 * Adds up finger movement until TakeDelta and TakePinch collect it, as turning with one finger or
 * as zoom with two.
 */
#include "platform/input/LookPad.h"

void LookPad::Begin(const Vector2& p, int finger) {
  const int f = finger == 1 ? 1 : 0;
  held_[f] = true;
  last_[f] = p;
}

void LookPad::Move(const Vector2& p, int finger) {
  const int f = finger == 1 ? 1 : 0;
  if (!held_[f]) return;
  if (pinching()) {
    // Fingers going from 100 to 130 pixels apart add 30.
    const float before = Spread();
    last_[f] = p;
    pinch_ += Spread() - before;
    return;
  }
  drag_ += p - last_[f];
  last_[f] = p;
}

void LookPad::End(int finger) { held_[finger == 1 ? 1 : 0] = false; }

Vector2 LookPad::TakeDelta() {
  // Screen y grows downwards, hence the minus sign.
  const Vector2 d(drag_.x * sensitivity, -drag_.y * sensitivity);
  drag_ = {0, 0};
  return d;
}

float LookPad::TakePinch() {
  const float z = pinch_ * pinchSensitivity;
  pinch_ = 0;
  return z;
}
