#pragma once
// The root of a tree of canvas elements. Elements are laid out in reference
// pixels (a 1920x1080 design, say) and scaled to the real screen:
//   "match": by width, by height, or in between (`matchWidthOrHeight`
//            0 = width, 1 = height, blended in log space so halfway is fair
//            to both); on a screen of another shape the design's edges may
//            fall outside it;
//   "shrink": by whichever side of the screen is shorter against the design,
//            so the whole design fits in any window, a portrait one too, and
//            anchored elements still reach the screen's edges.
// A canvas may have a second design for screens taller than wide
// (`portraitReferenceResolution`, 1080x1920 say): on such a screen it scales
// by that one, and its elements take their PortraitRect placement.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/NamedEnumField.h"
#include "platform/ui/Vector2Field.h"

enum class CanvasScaleMode { Match, Shrink };
template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::array names{"match", "shrink"};
};
template <>
struct FieldTraits<CanvasScaleMode> : NamedEnumTraits<CanvasScaleMode> {};

class Canvas : public Component {
 public:
  bool enabled = true;
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  CanvasScaleMode scaleMode = CanvasScaleMode::Match;
  Vector2 portraitReferenceResolution{0, 0};  // none: one design for every shape

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  // The screen is taller than wide and this canvas has a portrait design.
  bool portrait() const;
  // Drawn this frame: enabled on an object active in the hierarchy.
  bool visible() const;
};
