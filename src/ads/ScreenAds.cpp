/*
 * Turns each kind of screen into a fixed run of ad manager calls, passed one by one through a
 * helper that looks the manager up afresh.
 */
#include "ads/ScreenAds.h"

#include "ads/AdManager.h"

namespace {
// A is deduced from the method and the arguments alike, so their types must agree exactly.
template <class... A>
void Ask(void (AdManager::*operation)(A...), A... args) {
  if (AdManager* ads = AdManager::Instance()) (ads->*operation)(args...);
}
}  // namespace

namespace ScreenAds {

void PlayView() {
  Ask(&AdManager::ShowBanner);
  Ask(&AdManager::HideBanner02);
  Ask(&AdManager::HideAdmobBannerRectangle);
}

void PanelOver() {
  Ask(&AdManager::ShowSequence, 0);
  Ask(&AdManager::HideBanner);
  Ask(&AdManager::HideBanner02);
  Ask(&AdManager::ShowAdmobBannerRectangle);
}

void NoBanner() {
  Ask(&AdManager::HideBanner);
  Ask(&AdManager::HideBanner02);
  Ask(&AdManager::HideAdmobBannerRectangle);
}

void Leaving() { Ask(&AdManager::ShowSequence, 0); }

}  // namespace ScreenAds
