#include "ads/AdsClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterAdManager();
void RegisterMarketingIconScript();

void RegisterAdsClasses() {
  RegisterAdManager();
  RegisterMarketingIconScript();
}
