#pragma once
// The on-screen move stick: a finger's offset from the stick's centre, within
// its radius, gives the move axes (x right, y up, each -1..1). Points are
// screen pixels, origin top-left.
#include "platform/core/Math.h"

class TouchStick {
 public:
  Vector2 centre{0, 0};
  float radius = 100;
  float deadZone = 0.1f;  // fraction of the radius that reads as centred
  float grabRadius = 1.5f;  // a finger this many radii from the centre takes the stick

  bool Grabs(const Vector2& p) const;
  void Begin(const Vector2& p);
  void Move(const Vector2& p);
  void End();
  bool held() const { return held_; }
  // The axes now: length at most 1, zero inside the dead zone or when released.
  Vector2 value() const;

 private:
  bool held_ = false;
  Vector2 finger_{0, 0};
};
