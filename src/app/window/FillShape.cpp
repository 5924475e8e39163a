#include "app/window/FillShape.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the ray from the centre at `degrees` (clockwise from up) leaves the square.
Vector2 Edge(float degrees) {
  const float a = degrees * Math::Deg2Rad;
  const Vector2 d(std::sin(a), -std::cos(a));
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2(0.5f, 0.5f) + d * t;
}
}  // namespace

namespace FillShape {

std::vector<Vector2> Polygon(FillMethod method, float amount) {
  const float f = Math::Clamp01(amount);
  if (f <= 0) return {};
  if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (method) {
    case FillMethod::Horizontal:
      return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
      return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
    case FillMethod::Radial: {
      const float end = 360.0f * f;
      std::vector<Vector2> p = {{0.5f, 0.5f}, Edge(0)};
      // The square's corners that the sweep passes, then where it stops.
      for (float corner = 45; corner < end; corner += 90) p.push_back(Edge(corner));
      p.push_back(Edge(end));
      return p;
    }
  }
  return {};
}

}  // namespace FillShape
