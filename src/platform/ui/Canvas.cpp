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
  });
}

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width() <= 0 || Screen::height() <= 0)
    return 1.0f;
  const float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  if (scaleMode == CanvasScaleMode::Shrink) return std::exp2(std::min(byWidth, byHeight));
  return std::exp2(Math::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

bool Canvas::visible() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }
