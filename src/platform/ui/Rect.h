#pragma once
// A rectangle in screen pixels, origin at the top-left corner, y downwards.
#include "platform/core/Math.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges on the left and top belong to the rectangle, those on the right and bottom do not.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};
