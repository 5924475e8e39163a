/*
 * Registers PortraitRect with the same five placement names as UIRect, so a layout is written
 * alike for both, plus the portrait font size.
 */
#include "platform/ui/PortraitRect.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterPortraitRect() {
  ClassRegistry::Register<PortraitRect>("PortraitRect", [](ClassBuilder<PortraitRect>& c) {
    c.Field("anchorMin", &PortraitRect::anchorMin);
    c.Field("anchorMax", &PortraitRect::anchorMax);
    c.Field("pivot", &PortraitRect::pivot);
    c.Field("anchoredPosition", &PortraitRect::anchoredPosition);
    c.Field("sizeDelta", &PortraitRect::sizeDelta);
    c.Field("fontSize", &PortraitRect::fontSize);
  });
}
