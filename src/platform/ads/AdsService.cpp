#include "platform/ads/AdsService.h"

#include "platform/ads/AdSimulation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

AdsService& AdsService::Instance() {
  static AdsService s;
  return s;
}

void AdsService::BeginFrame() {
  AdSimulation::Advance(Time::unscaledDeltaTime, [](const std::exception& e) {
    Debug::LogError(std::string("error in an ad network callback: ") + e.what());
  });
}
