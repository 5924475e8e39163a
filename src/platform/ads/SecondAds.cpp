#include "platform/ads/SecondAds.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"

namespace SecondAds {
namespace {
constexpr const char* kFormat = "second.interstitial";
constexpr float kSeconds = 5.0f;
int live = 0;

// Calls `f` later on the main thread unless the ad has been disposed by then.
// The callback is copied at the time it runs, as the network reads it then.
template <class F>
void Later(const std::shared_ptr<bool>& alive, F f) {
  std::weak_ptr<bool> w = alive;
  AdSimulation::After(0, [w, f] {
    if (auto a = w.lock(); a && *a) f();
  });
}
}  // namespace

Interstitial::Interstitial(std::string placementId) : placementId_(std::move(placementId)) { ++live; }

Interstitial::~Interstitial() { Dispose(); }

void Interstitial::Register(GameObject&) { registered_ = true; }

void Interstitial::Load() {
  if (!alive_) return;
  std::weak_ptr<bool> w = alive_token_;
  AdSimulation::After(AdScript::For(kFormat).latency, [this, w] {
    auto a = w.lock();
    if (!a || !*a) return;
    AdOutcome o = AdScript::Answer(kFormat, AdSimulation::Now());
    if (o.filled) {
      loaded_ = true;
      if (didLoad_) didLoad_();
    } else if (didFail_) {
      didFail_(o.message);
    }
  });
}

bool Interstitial::Show() {
  if (!alive_ || !loaded_) return false;
  loaded_ = false;
  FullScreenAd ad;
  ad.format = kFormat;
  ad.title = "Interstitial";
  ad.length = kSeconds;
  std::weak_ptr<bool> w = alive_token_;
  ad.onClose = [this, w](AdClose how) {
    AdSimulation::After(0, [this, w, how] {
      auto a = w.lock();
      if (!a || !*a) return;
      if (how == AdClose::Dropped) {
        if (activityDestroyed_) activityDestroyed_();
        return;
      }
      if (didClose_) didClose_();
      // Disposed by the close? Then the screen going away reports nothing more.
      if (*a && activityDestroyed_) activityDestroyed_();
    });
  };
  AdScreen::Present(std::move(ad));
  Later(alive_token_, [this] {
    if (willLogImpression_) willLogImpression_();
  });
  return true;
}

void Interstitial::Dispose() {
  if (!alive_) return;
  alive_ = false;
  *alive_token_ = false;
  --live;
}

int liveCount() { return live; }

void Reset() {
  // Interstitials stay their owners' to dispose (the count follows them);
  // their pending answers went with AdSimulation's work.
}

}  // namespace SecondAds
