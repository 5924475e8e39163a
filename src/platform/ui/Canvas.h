#pragma once
// The root of a tree of canvas elements. Elements are laid out in reference
// pixels (a 1920x1080 design, say) and scaled to the real screen: by width,
// by height, or in between (`matchWidthOrHeight` 0 = width, 1 = height,
// blended in log space so halfway is fair to both).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Vector2Field.h"

class Canvas : public Component {
 public:
  bool enabled = true;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  // Drawn this frame: enabled on an object active in the hierarchy.
  bool visible() const;
};
