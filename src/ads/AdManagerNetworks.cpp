// The ad manager's side of each network: what "show" means for each, the
// rewarded videos, the second network's interstitial and the video network.
#include "ads/AdManager.h"
#include "platform/core/Log.h"

namespace {
constexpr float kFbReloadSeconds = 5.0f;      // after each show
}  // namespace

// Main network: interstitial and rewarded video.

void AdManager::initializeAdmobInterstitial() {
  if (initAdmobInterstitial) return;
  adMob->RequestInterstitial(admobInterstitialID);
  initAdmobInterstitial = true;
}

bool AdManager::ShowAdmobInterstitial() {
  initializeAdmobInterstitial();
  return adMob->ShowInterstitial();
}

void AdManager::SetUpRewardedVideo() {
  rewardBasedVideo = &MainAds::RewardedVideo::Instance();
  RequestRewardBasedVideo();
  // The handlers outlive nothing: an ad manager gone by the time the event
  // is handed over hears nothing.
  Ref<AdManager> self(this);
  rewardBasedVideo->rewarded += [self](MainAds::AdObject& sender, const MainAds::AdEventArgs& args) {
    if (AdManager* m = self.get()) m->HandleRewardBasedVideoRewarded(sender, args);
  };
  rewardBasedVideo->closed += [self](MainAds::AdObject& sender, const MainAds::AdEventArgs& args) {
    if (AdManager* m = self.get()) m->HandleRewardBasedVideoClosed(sender, args);
  };
}

void AdManager::RequestRewardBasedVideo() {
  if (!rewardBasedVideo) return;  // set up in the start step
  rewardBasedVideo->LoadAd(MainAds::Request{}, aSAdmobRewardedID);
}

bool AdManager::ShowAdmobRewardedVideo() {
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    return true;
  }
  RequestRewardBasedVideo();
  return false;
}

void AdManager::HandleRewardBasedVideoRewarded(MainAds::AdObject&, const MainAds::AdEventArgs&) { RewardedAdReward(); }

void AdManager::HandleRewardBasedVideoClosed(MainAds::AdObject&, const MainAds::AdEventArgs&) {
  RequestRewardBasedVideo();
}

// A finished rewarded video earns nothing in this game yet; the hook is
// where a reward would go.
void AdManager::RewardedAdReward() {}

// Second network: interstitial.

void AdManager::LoadFbInterstitial() {
  if (interstitialAd) earlierFbInterstitials_.push_back(std::move(interstitialAd));
  interstitialAd = std::make_unique<SecondAds::Interstitial>(FbInterstitialID);
  interstitialAd->Register(gameObject());
  SecondAds::Interstitial* ad = interstitialAd.get();
  Ref<AdManager> self(this);
  interstitialAd->SetDidLoad([self] {
    if (AdManager* m = self.get()) {
      Debug::LogDiagnostic("Interstitial ad loaded.");
      m->isLoaded = true;
      m->didClose = false;
    }
  });
  interstitialAd->SetDidFailWithError([](const std::string& error) {
    Debug::LogDiagnostic("Interstitial ad failed to load with error: " + error);
  });
  interstitialAd->SetWillLogImpression([] { Debug::LogDiagnostic("Interstitial ad logged impression."); });
  interstitialAd->SetDidClick([] { Debug::LogDiagnostic("Interstitial ad clicked."); });
  interstitialAd->SetDidClose([self, ad] {
    Debug::LogDiagnostic("Interstitial ad did close.");
    if (AdManager* m = self.get()) m->didClose = true;
    ad->Dispose();
  });
  interstitialAd->SetActivityDestroyed([self] {
    AdManager* m = self.get();
    if (m && !m->didClose) {
      Debug::LogDiagnostic("Interstitial activity destroyed without being closed first.");
      Debug::LogDiagnostic("Game should resume.");
    }
  });
  interstitialAd->Load();
}

bool AdManager::ShowFbInterstitial() {
  if (!isLoaded) {
    LoadFbInterstitial();
    return false;
  }
  interstitialAd->Show();  // its answer is not needed: the turn counts as shown
  isLoaded = false;
  Invoke("LoadFbInterstitial", kFbReloadSeconds);
  return true;
}

// Video network.

void AdManager::initializeUnityAds() {
  if (VideoAds::isSupported() && !VideoAds::isInitialized()) VideoAds::Initialize(unityAdsID);
}

bool AdManager::ShowUnityAds() {
  initializeUnityAds();
  if (VideoAds::isSupported() && VideoAds::IsReady()) {
    VideoAds::Show();
    return true;
  }
  return false;
}

bool AdManager::ShowUnityRewardedVideo(const std::string& zone) {
  const std::string placement = zone;  // "" is the default placement
  Ref<AdManager> self(this);
  VideoAds::ShowOptions options;
  options.resultCallback = [self](VideoAds::ShowResult result) {
    if (AdManager* m = self.get()) m->AdCallbackhandler(result);
  };
  if (VideoAds::IsReady(placement)) {
    VideoAds::Show(placement, options);
    return true;
  }
  return false;
}

void AdManager::AdCallbackhandler(VideoAds::ShowResult result) {
  switch (result) {
    case VideoAds::ShowResult::Failed: Debug::LogDiagnostic("I swear this has never happened to me before"); break;
    case VideoAds::ShowResult::Skipped: Debug::LogDiagnostic("Ad skipped. Son, I am dissapointed in you"); break;
    case VideoAds::ShowResult::Finished:
      RewardedAdReward();
      Debug::LogDiagnostic("Ad Finished. Rewarding player...");
      break;
  }
}
