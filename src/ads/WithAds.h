#pragma once
// Screens ask the ad manager for ads at fixed moments. When no ad manager
// lives in the run the request is simply skipped and the screen goes on.
#include "ads/AdManager.h"

template <class F>
void WithAds(F&& request) {
  if (AdManager* ads = AdManager::Instance()) request(*ads);
}
