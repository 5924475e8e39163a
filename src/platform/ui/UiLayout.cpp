/*
 * Turns anchors, pivots and offsets into rectangles on the screen. ScreenRect finds the canvas
 * above an object, and BoxIn climbs from the object to that canvas, then works out each box inside
 * its parent's on the way back. The sums are done in reference pixels and scaled only at the end.
 * No box is kept, so a moved parent shows in the next call.
 */
#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"

namespace {
// A rectangle in reference pixels of the canvas, origin bottom-left, y up.
struct Box {
  float x, y, w, h;
};

// The screen's safe area in the canvas's reference pixels.
Box SafeBox(float scale) {
  const Rect r = ScreenSafeArea::Area();
  // The area is measured from the top, so its lower edge gives y: height 2000, yMax 1900 and scale
  // 2 make y 50.
  return {r.x / scale, (static_cast<float>(Screen::height()) - r.yMax()) / scale, r.width / scale, r.height / scale};
}

Box Cut(const Box& a, const Box& b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float xMax = std::min(a.x + a.w, b.x + b.w), yMax = std::min(a.y + a.h, b.y + b.h);
  // Boxes that don't overlap give a size of zero, not a negative one.
  return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

// The five placement fields of a UIRect or a PortraitRect.
struct Placement {
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

template <typename R>
Placement PlacementOf(const R& r) {
  return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

Box BoxIn(const GameObject& g, const GameObject& canvasObject, float scale, bool portrait) {
  // Ends the climb. The parent is used unchecked below, so the object must be the canvas object or
  // sit under it.
  if (&g == &canvasObject)
    return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
  const Transform* parent = g.transform().parent();
  Box p = BoxIn(parent->gameObject(), canvasObject, scale, portrait);
  // Cut before the anchors are applied, so they count from the edges of the safe part.
  if (g.GetComponent<SafeArea>()) p = Cut(p, SafeBox(scale));
  const UIRect* ui = g.GetComponent<UIRect>();
  if (!ui) return p;
  // A PortraitRect counts only beside a UIRect; without one the object has already taken its
  // parent's box.
  const PortraitRect* upright = portrait ? g.GetComponent<PortraitRect>() : nullptr;
  const Placement placement = upright ? PlacementOf(*upright) : PlacementOf(*ui);
  const Placement* r = &placement;
  const float minX = p.x + r->anchorMin.x * p.w, maxX = p.x + r->anchorMax.x * p.w;
  const float minY = p.y + r->anchorMin.y * p.h, maxY = p.y + r->anchorMax.y * p.h;
  // Parent width 800 at x 0, anchors 0.25 and 0.75 and sizeDelta -20 give 400 - 20 = 380. With
  // equal anchors, sizeDelta is the whole size.
  const float w = maxX - minX + r->sizeDelta.x, h = maxY - minY + r->sizeDelta.y;
  const float pivotX = Math::Lerp(minX, maxX, r->pivot.x) + r->anchoredPosition.x;
  const float pivotY = Math::Lerp(minY, maxY, r->pivot.y) + r->anchoredPosition.y;
  // Continuing that example, pivot 0.5 and offset 10 put pivotX at 410 and the left edge at 410 -
  // 190 = 220.
  return {pivotX - r->pivot.x * w, pivotY - r->pivot.y * h, w, h};
}
}  // namespace

namespace UI {

Canvas* CanvasOf(const GameObject& g) { return g.GetComponentInParent<Canvas>(); }

std::optional<Rect> ScreenRect(const GameObject& g) {
  const Canvas* canvas = CanvasOf(g);
  if (!canvas) return std::nullopt;
  const float scale = canvas->scaleFactor();
  const Box b = BoxIn(g, canvas->gameObject(), scale, canvas->portrait());
  // Flip to screen pixels from the top-left corner.
  return Rect{b.x * scale, static_cast<float>(Screen::height()) - (b.y + b.h) * scale, b.w * scale, b.h * scale};
}

bool Visible(const GameObject& g) {
  const Canvas* canvas = CanvasOf(g);
  return canvas && canvas->visible() && !g.destroyRequested() && g.activeInHierarchy();
}

}  // namespace UI
