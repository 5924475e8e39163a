#pragma once
// The part of an image that a fill amount shows, as a polygon in the image's
// own unit square (0..1, origin top-left, y down), to be drawn as a fan from
// its first point. Horizontal fills from the left, vertical from the bottom,
// radial clockwise from the top centre. Empty when nothing shows.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace FillShape {
std::vector<Vector2> Polygon(FillMethod method, float amount);
}
