#pragma once
// Where a canvas element sits when the screen is taller than it is wide and
// its canvas has a portrait design (Canvas::portraitReferenceResolution): the
// same five placement fields as UIRect, in the portrait design's reference
// pixels, used instead of the element's UIRect. `fontSize`, when set, is the
// element's text size there. An element without one keeps its UIRect in
// portrait too.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Vector2Field.h"

class PortraitRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  int fontSize = 0;  // 0: the Text's own
};
