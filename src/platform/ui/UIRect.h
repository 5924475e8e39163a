#pragma once
// Where a canvas element sits inside its parent's rectangle, in reference
// pixels with y up (as designers think of the layout):
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent
//                        (0,0 bottom-left; 1,1 top-right)
//   sizeDelta            added to the anchor box's size
//   pivot                the element's own reference point (fractions of its size)
//   anchoredPosition     offset of the pivot from the matching point of the anchor box
// Equal anchors give a fixed-size element pinned to that point of the parent;
// anchors 0,0 and 1,1 with sizeDelta 0 fill the parent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Vector2Field.h"

class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
};
