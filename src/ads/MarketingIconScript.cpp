/*
 * Registers the icon list with the class registry and, at the screen's start, shows the icons if
 * the ad manager's date check allows it.
 */
#include "ads/MarketingIconScript.h"

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "platform/core/ClassRegistry.h"

void RegisterMarketingIconScript() {
  ClassRegistry::Register<MarketingIconScript>("MarketingIconScript", [](ClassBuilder<MarketingIconScript>& c) {
    c.Field("marketingICONS", &MarketingIconScript::marketingICONS)
        .AtLeast(0)
        .Optional("there are no icons to show from the release date on");
  });
}

// Hiding comes first, so the early return, also taken with no ad manager, leaves every icon
// hidden.
void MarketingIconScript::Start() {
  for (int i = 0; i < marketingICONS.Length(); ++i) marketingICONS[i]->SetActive(false);
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->ShowAdsForTimeCheck()) return;
  for (int i = 0; i < marketingICONS.Length(); ++i) marketingICONS[i]->SetActive(true);
}
