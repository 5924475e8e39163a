/*
 * Empties an image's fill each time it is enabled, then raises it every frame by the share of
 * `seconds` that passed.
 */
#include "mission/CookingBar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void RegisterCookingBar() {
  ClassRegistry::Register<CookingBar>("CookingBar", [](ClassBuilder<CookingBar>& c) {
    c.Field("seconds", &CookingBar::seconds);
  });
}

void CookingBar::OnEnable() {
  bar.Set(GetComponent<Image>());
  bar.SetFieldName("bar");
  bar->fillAmount = 0;
}

void CookingBar::Update() {
  // Zero or less fills the bar at once and keeps the division below from a zero divisor.
  if (seconds <= 0) {
    bar->fillAmount = 1;
    return;
  }
  bar->fillAmount = std::min(1.0f, bar->fillAmount + Time::deltaTime / seconds);
}
