/*
 * Wraps the main network's banners and interstitial: it builds the ad objects, attaches handlers
 * and starts the loads. Most handlers only log, but the interstitial's failure and close handlers
 * replace the ad with a new one through ReinitializeIterstitial. The flags interstitialShowed and
 * interstitialStopped decide whether ShowInterstitial may show anything. An interstitial must have
 * been requested once before it can be replaced, since the replacement reuses the remembered id.
 */
#include "ads/AdMob.h"

#include "platform/core/Log.h"

namespace {
constexpr int kImmediateRetries = 20;  // load failures answered by a new request at once

// Attaches a wrapper method as the handler of a network event.
template <class M>
MainAds::AdHandler Bind(AdMob* self, M method) {
  // The handler holds a plain pointer, so the wrapper must stay at the same address for as long as
  // an event can arrive.
  return [self, method](MainAds::AdObject& sender, const MainAds::AdEventArgs& args) { (self->*method)(sender, args); };
}
}  // namespace

MainAds::AdSize AdMob::SizeOf(BannerSize s) {
  switch (s) {
    case BannerSize::Banner: return {320, 50};
    case BannerSize::MediumRectangle: return {300, 250};
    case BannerSize::IABBanner: return {468, 60};
    case BannerSize::Leaderboard: return {728, 90};
    case BannerSize::SmartBanner: return {0, 50};
  }
  // Reached only by a number cast to BannerSize that matches no case; it gets the plain banner's
  // size.
  return {320, 50};
}

// Each banner and interstitial load here uses this, so an extra added here reaches them all.
MainAds::Request AdMob::createAdRequest() {
  MainAds::Request r;
  r.AddExtra("color_bg", "9B30FF");
  return r;
}

void AdMob::RequestBanner(const std::string& adID, BannerSize adSize, AdPosition adPosition) {
  bannerView = std::make_unique<MainAds::BannerView>(adID, SizeOf(adSize), adPosition);
  // Handlers go on before LoadAd, so that no event of the load can be missed. The closed event
  // gets two of them.
  bannerView->loaded += Bind(this, &AdMob::HandleAdLoaded);
  bannerView->failedToLoad += Bind(this, &AdMob::HandleAdFailedToLoad);
  bannerView->opening += Bind(this, &AdMob::HandleAdOpened);
  bannerView->closed += Bind(this, &AdMob::HandleAdClosing);
  bannerView->closed += Bind(this, &AdMob::HandleAdClosed);
  bannerView->leavingApplication += Bind(this, &AdMob::HandleAdLeftApplication);
  bannerView->LoadAd(createAdRequest());
}

// Serves the second banner and the rectangle. The slot is passed by reference, so the member
// itself receives the new view. No handlers are attached, so these two log no events.
void AdMob::NewBanner(std::unique_ptr<MainAds::BannerView>& slot, const std::string& adID, BannerSize adSize,
                      AdPosition adPosition) {
  // Tells the network to drop the old view before its object is deleted by the assignment below;
  // on the first request the slot is empty.
  if (slot) slot->Destroy();
  slot = std::make_unique<MainAds::BannerView>(adID, SizeOf(adSize), adPosition);
  slot->LoadAd(createAdRequest());
}

void AdMob::RequestBanner02(const std::string& adID, BannerSize adSize, AdPosition adPosition) {
  NewBanner(bannerView02, adID, adSize, adPosition);
}

void AdMob::RequestBannerRectangle(const std::string& adID, BannerSize adSize, AdPosition adPosition) {
  NewBanner(bannerViewRectangle, adID, adSize, adPosition);
}

void AdMob::RequestInterstitial(const std::string& adID) {
  // Kept for ReinitializeIterstitial, which has no id of its own to pass.
  interstitialID = adID;
  interstitial = std::make_unique<MainAds::Interstitial>(adID);
  interstitial->loaded += Bind(this, &AdMob::HandleInterstitialLoaded);
  interstitial->failedToLoad += Bind(this, &AdMob::HandleInterstitialFailedToLoad);
  interstitial->opening += Bind(this, &AdMob::HandleInterstitialOpened);
  interstitial->closed += Bind(this, &AdMob::HandleInterstitialClosing);
  interstitial->closed += Bind(this, &AdMob::HandleInterstitialClosed);
  interstitial->leavingApplication += Bind(this, &AdMob::HandleInterstitialLeftApplication);
  interstitial->LoadAd(createAdRequest());
  // A new ad may be shown again, whatever happened to the one before.
  interstitialShowed = false;
}

void AdMob::ReinitializeIterstitial() {
  // The old object may be the one whose event is being handled: destroyed for
  // the network at once, its memory kept until the next replacement.
  if (interstitial) interstitial->Destroy();
  // Without this move, the assignment in RequestInterstitial would delete the object while its
  // handler is still running. The move also frees the object kept from the previous replacement.
  replacedInterstitial_ = std::move(interstitial);
  RequestInterstitial(interstitialID);
  interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
  // Blocks a second show of the same ad until a new one is requested, and blocks all shows once
  // loading has been given up. Both cases log the same text.
  if (interstitialShowed || interstitialStopped) {
    Debug::LogDiagnostic("Interstitial already showed");
    return false;
  }
  // A load still under way gives false, which lets the ad manager try its failover; nothing is
  // requested again here.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    interstitialShowed = true;
    return true;
  }
  Debug::LogDiagnostic("Interstitial is not ready yet.");
  return false;
}

void AdMob::HandleAdLoaded(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleAdLoaded event received.");
}
void AdMob::HandleAdFailedToLoad(MainAds::AdObject&, const MainAds::AdEventArgs& args) {
  Debug::LogDiagnostic("HandleFailedToReceiveAd event received with message: " + args.Message);
}
void AdMob::HandleAdOpened(MainAds::AdObject&, const MainAds::AdEventArgs&) { Debug::LogDiagnostic("HandleAdOpened event received"); }
void AdMob::HandleAdClosing(MainAds::AdObject&, const MainAds::AdEventArgs&) { Debug::LogDiagnostic("HandleAdClosing event received"); }
void AdMob::HandleAdClosed(MainAds::AdObject&, const MainAds::AdEventArgs&) { Debug::LogDiagnostic("HandleAdClosed event received"); }
void AdMob::HandleAdLeftApplication(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleAdLeftApplication event received");
}

void AdMob::HandleInterstitialLoaded(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleInterstitialLoaded event received.");
}

void AdMob::HandleInterstitialFailedToLoad(MainAds::AdObject&, const MainAds::AdEventArgs& args) {
  Debug::LogDiagnostic("HandleInterstitialFailedToLoad event received with message: " + args.Message);
  Debug::LogDiagnostic(MainAds::AdEventArgs::kTextForm);
  const int n = interstitialFailedCounter;
  interstitialFailedCounter = n + 1;
  // Counting from 0, the first 20 failures each request a new ad at once and the 21st stops. A
  // successful load does not reset the count, so failures add up over the wrapper's life. The
  // limit keeps a lasting failure from causing endless requests.
  if (n < kImmediateRetries)
    ReinitializeIterstitial();
  else
    interstitialStopped = true;
}

void AdMob::HandleInterstitialOpened(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleInterstitialOpened event received");
}
// Attached to the same closed event as HandleInterstitialClosed. Only that one replaces the ad, so
// one close leads to one new request.
void AdMob::HandleInterstitialClosing(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleInterstitialClosing event received");
}
void AdMob::HandleInterstitialClosed(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleInterstitialClosed event received");
  // Loads the next ad as soon as this one is closed, so that it can be ready for the next turn. It
  // also clears interstitialShowed.
  ReinitializeIterstitial();
}
void AdMob::HandleInterstitialLeftApplication(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  Debug::LogDiagnostic("HandleInterstitialLeftApplication event received");
}
