#pragma once
// The game's wrapper of the main ad network: the three banner views and the
// interstitial, with the interstitial's show rules and its failure counter.
// Its event handlers run on the main thread (the network's events are handed
// over before any of them runs).
#include <memory>
#include <string>

#include "ads/BannerSize.h"
#include "platform/ads/MainAds.h"

class AdMob {
 public:
  std::unique_ptr<MainAds::BannerView> bannerView;           // the main banner; none until requested
  std::unique_ptr<MainAds::BannerView> bannerView02;         // replaced at every request
  std::unique_ptr<MainAds::BannerView> bannerViewRectangle;  // replaced at every request

 private:
  std::unique_ptr<MainAds::Interstitial> interstitial;
  bool interstitialShowed = false;   // shown, and no new one requested since
  bool interstitialStopped = false;  // given up for the rest of the run
  int interstitialFailedCounter = 0;
  std::string interstitialID;
  // The interstitial replaced last: its event may still be running its
  // handlers, so it goes at the next replacement.
  std::unique_ptr<MainAds::Interstitial> replacedInterstitial_;

 public:
  AdMob() = default;
  AdMob(const AdMob&) = delete;
  AdMob& operator=(const AdMob&) = delete;

  void RequestBanner(const std::string& adID, BannerSize adSize, AdPosition adPosition);
  void RequestBanner02(const std::string& adID, BannerSize adSize, AdPosition adPosition);
  void RequestBannerRectangle(const std::string& adID, BannerSize adSize, AdPosition adPosition);

  void RequestInterstitial(const std::string& adID);
  void ReinitializeIterstitial();
  bool ShowInterstitial();

  void HandleAdLoaded(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleAdFailedToLoad(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleAdOpened(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleAdClosing(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleAdClosed(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleAdLeftApplication(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialLoaded(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialFailedToLoad(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialOpened(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialClosing(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialClosed(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleInterstitialLeftApplication(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);

  // For tests and scenarios: the interstitial as the network holds it.
  const MainAds::Interstitial* currentInterstitial() const { return interstitial.get(); }
  int failedCount() const { return interstitialFailedCounter; }
  bool stopped() const { return interstitialStopped; }

  static MainAds::AdSize SizeOf(BannerSize s);

 private:
  MainAds::Request createAdRequest();
  // A new view in `slot` (the one there before destroyed), loaded with a new request.
  void NewBanner(std::unique_ptr<MainAds::BannerView>& slot, const std::string& adID, BannerSize adSize,
                 AdPosition adPosition);
};
