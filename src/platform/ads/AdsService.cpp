/*
 * Ties the simulated ads to the frame. The constructor, run by the first Instance call, gives the
 * safe area a source that measures the banners anew when asked, and BeginFrame advances the ad
 * clock with a reporter that logs callback errors.
 */
#include "platform/ads/AdsService.h"

#include "platform/ads/AdSimulation.h"
#include "platform/ads/BannerLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Screen.h"

AdsService::AdsService() {
  // The game's controls keep clear of the banners that show.
  ScreenSafeArea::SetSource([](int w, int h) {
    return BannerLayout::Covered(static_cast<float>(w), static_cast<float>(h), Screen::dp());
  });
}

AdsService& AdsService::Instance() {
  static AdsService s;
  return s;
}

void AdsService::BeginFrame() {
  AdSimulation::Advance(Time::unscaledDeltaTime, [](const std::exception& e) {
    Debug::LogError(std::string("error in an ad network callback: ") + e.what());
  });
}
