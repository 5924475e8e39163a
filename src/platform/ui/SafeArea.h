#pragma once
// The part of the screen that the game's own controls keep to: the whole
// screen less the strips along its top and bottom edges that something else
// lies over (a showing ad banner). Whatever covers the screen says how far in
// from each edge it reaches; canvas elements that carry a SafeArea, and the
// on-screen touch controls, lay themselves out inside what is left.
//
// A SafeArea on a canvas element: the element (and so its children) is laid
// out in its parent's rectangle cut to the safe area. An element without a
// UIRect fills that cut rectangle.
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

// Screen pixels covered in from the top and the bottom edge.
struct CoveredEdges {
  float top = 0, bottom = 0;
  bool operator==(const CoveredEdges&) const = default;
};

namespace ScreenSafeArea {
// `covered` tells, for a screen of w x h pixels, what lies over its edges now.
void SetSource(std::function<CoveredEdges(int w, int h)> covered);
// The free part of the current screen, in screen pixels (origin top-left);
// the whole screen when nothing covers it.
Rect Area();
}  // namespace ScreenSafeArea

class SafeArea : public Component {};
