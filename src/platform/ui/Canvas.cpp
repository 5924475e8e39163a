/*
 * Works out how many screen pixels one reference pixel covers. The design is picked first, by
 * screen shape, and the scale mode then combines the width and height ratios. Both are computed
 * from the current Screen size on each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Screen.h"

void RegisterCanvas() {
  ClassRegistry::Register<Canvas>("Canvas", [](ClassBuilder<Canvas>& c) {
    c.Field("enabled", &Canvas::enabled);
    c.Field("referenceResolution", &Canvas::referenceResolution);
    c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.Field("scaleMode", &Canvas::scaleMode);
    c.Field("portraitReferenceResolution", &Canvas::portraitReferenceResolution);
  });
}

bool Canvas::portrait() const {
  // A square screen is not portrait, and a zero in either side of the portrait design turns it
  // off.
  return Screen::height() > Screen::width() && portraitReferenceResolution.x > 0 && portraitReferenceResolution.y > 0;
}

float Canvas::scaleFactor() const {
  const Vector2 design = portrait() ? portraitReferenceResolution : referenceResolution;
  if (design.x <= 0 || design.y <= 0 || Screen::width() <= 0 || Screen::height() <= 0) return 1.0f;
  const float byWidth = std::log2(static_cast<float>(Screen::width()) / design.x);
  const float byHeight = std::log2(static_cast<float>(Screen::height()) / design.y);
  // For a 1920x1080 design on a 3840x1080 screen the logs are 1 and 0: shrink gives 1, match at
  // 0.5 gives about 1.41.
  if (scaleMode == CanvasScaleMode::Shrink) return std::exp2(std::min(byWidth, byHeight));
  return std::exp2(Math::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

bool Canvas::visible() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }
