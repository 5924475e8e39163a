/*
 * Turns a finger's offset from the stick's centre into a direction of length 0 to 1.
 */
#include "platform/input/TouchStick.h"

bool TouchStick::Grabs(const Vector2& p) const { return glm::length(p - centre) <= radius * grabRadius; }

void TouchStick::Begin(const Vector2& p) {
  held_ = true;
  finger_ = p;
}

void TouchStick::Move(const Vector2& p) {
  if (held_) finger_ = p;
}

void TouchStick::End() { held_ = false; }

Vector2 TouchStick::value() const {
  // A radius of zero, as before any layout, must not reach the division.
  if (!held_ || radius <= 0) return {0, 0};
  // Screen y grows downwards; pushing the stick up means forward.
  Vector2 v((finger_.x - centre.x) / radius, (centre.y - finger_.y) / radius);
  const float len = glm::length(v);
  if (len < deadZone) return {0, 0};
  // (1.2, 1.6) has length 2 and becomes (0.6, 0.8), keeping its direction.
  if (len > 1) v /= len;
  return v;
}
