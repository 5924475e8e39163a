#pragma once
// The one place screens ask for advertisements: full-screen ads on a
// designer-configured rotation with a failover network, three banner slots,
// and the release-date gate. There is one ad manager for the whole run: the
// first one created (on the first scene) registers itself, survives every
// scene change, and later copies remove themselves. Screens reach it only
// through AdManager::Instance(), which gives none while no active ad manager
// exists; a screen then skips its ad calls and goes on.
//
// The screen operations are virtual so tests can stand in a recorder.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AdNetwork.h"
#include "ads/AdSequence.h"
#include "ads/BannerSize.h"
#include "platform/ads/MainAds.h"
#include "platform/ads/SecondAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Ref.h"

class AdManager : public Behaviour {
 public:
  int Day = 0, Month = 0, Year = 0;  // the release date

 private:
  // Midnight at the start of the release date, local time; the earliest
  // date there is until the start step computes it.
  DateTime releaseDate = kEarliest;

 public:
  Array<AdSequence> adSequences;
  bool admobBanner = false;
  BannerSize admobBannerSize = BannerSize::Banner;
  AdPosition admobBannerPosition = AdPosition::Bottom;
  AdPosition admobBannerPosition02 = AdPosition::Top;

 private:
  bool isShowingBanner02 = false;

 public:
  AdPosition admobBannerRectanglePosition = AdPosition::BottomLeft;

 private:
  bool isShowingRectangle = false;
  MainAds::RewardedVideo* rewardBasedVideo = nullptr;
  bool initialized = false;

 public:
  std::string aSAdmobBannerID;
  std::string aSAdmobBannerID02;
  std::string aSAdmobRectangleBannerID;
  std::string aSAdmobInterstitialID;
  std::string aSAdmobRewardedID;
  std::string aSUnityAdsID;
  std::string FbInterstitialID;

 private:
  std::unique_ptr<SecondAds::Interstitial> interstitialAd;
  bool isLoaded = false;
  bool didClose = false;
  std::string admobBannerID, admobBannerID02, admobInterstitialID, unityAdsID;
  bool initAdmobBanner = false;
  bool initAdmobInterstitial = false;
  static inline Ref<AdManager> _instance;
  std::unique_ptr<AdMob> adMob = std::make_unique<AdMob>();

 public:
  static constexpr DateTime kEarliest{1, 1, 1, 0, 0, 0};

  ~AdManager() override;

  // The registered ad manager (found among the active ones when none is),
  // initialised; nullptr when there is none.
  static AdManager* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  virtual void ShowSequence(int sequenceId);
  virtual void ShowBanner();
  virtual void HideBanner();
  virtual void ShowBanner02();
  virtual void HideBanner02();
  virtual void ShowAdmobBannerRectangle();
  virtual void HideAdmobBannerRectangle();
  virtual bool ShowAdsForTimeCheck();

  // The networks (one show operation each; true when the ad counts as shown).
  bool ShowAdmobInterstitial();
  bool ShowUnityAds();
  bool ShowFbInterstitial();
  bool ShowAdmobRewardedVideo();
  bool ShowUnityRewardedVideo(const std::string& zone);

  void initializeAdmobInterstitial();
  void initializeUnityAds();
  void RequestRewardBasedVideo();
  void LoadFbInterstitial();  // also the delayed call "LoadFbInterstitial"
  void AdCallbackhandler(VideoAds::ShowResult result);
  void HandleRewardBasedVideoRewarded(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void HandleRewardBasedVideoClosed(MainAds::AdObject& sender, const MainAds::AdEventArgs& args);
  void RewardedAdReward();

  // For tests and scenarios, with no side effects.
  static AdManager* registered();
  const AdMob& wrapper() const { return *adMob; }
  const DateTime& release() const { return releaseDate; }
  bool fbLoaded() const { return isLoaded; }
  const SecondAds::Interstitial* fbInterstitial() const { return interstitialAd.get(); }

 private:
  void initialize();
  void initializeAdmobBanner();
  void initializeAdmobBanner02();
  void initializeAdmobBannerRectangle();
  void ShowFreshSlot(bool& isShowing, void (AdManager::*request)(), const std::unique_ptr<MainAds::BannerView>& view);
  void HideFreshSlot(bool& isShowing, const std::unique_ptr<MainAds::BannerView>& view);
  bool showAdNetwork(AdNetwork currNetwork);
  void ShowFailover(AdNetwork current, AdNetwork failOver);
  void SetUpRewardedVideo();
  void ComputeReleaseDate();

  bool removed_ = false;  // a later copy, removing itself: takes no part
  // Second-network interstitials replaced by a new load; never disposed by
  // the load, they stay until the ad manager goes.
  std::vector<std::unique_ptr<SecondAds::Interstitial>> earlierFbInterstitials_;
};

// The release date's midnight, or nullopt when Year, Month and Day are no
// calendar date.
std::optional<DateTime> ReleaseMidnight(int year, int month, int day);
