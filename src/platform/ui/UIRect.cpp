/*
 * Registers UIRect and binds its five placement fields by name; PortraitRect uses the same names,
 * so keep the two in step.
 */
#include "platform/ui/UIRect.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterUIRect() {
  ClassRegistry::Register<UIRect>("UIRect", [](ClassBuilder<UIRect>& c) {
    c.Field("anchorMin", &UIRect::anchorMin);
    c.Field("anchorMax", &UIRect::anchorMax);
    c.Field("pivot", &UIRect::pivot);
    c.Field("anchoredPosition", &UIRect::anchoredPosition);
    c.Field("sizeDelta", &UIRect::sizeDelta);
  });
}
