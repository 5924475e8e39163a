/*
 * Registers the ad manager's fields and methods for scene files and carries out its life cycle,
 * full-screen rotation, banner slots and release-date gate. One instance is held in _instance:
 * Awake or Instance() registers it, and initialize() copies the ids and requests the main banner
 * once. Start then sets up the rewarded video, the delayed interstitial load and the release date.
 * ShowSequence picks a network from the rotation and falls back to the failover, while the banner
 * calls work on views owned by the AdMob wrapper.
 */
#include "ads/AdManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdContentRules.h"
#include "ads/AdFieldTraits.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

// The strings are the names scene files use, so renaming one breaks existing content. Start's
// delayed call also uses the name "LoadFbInterstitial".
void RegisterAdManager() {
  ClassRegistry::Register<AdManager>("AdManager", [](ClassBuilder<AdManager>& c) {
    c.Field("Day", &AdManager::Day);
    c.Field("Month", &AdManager::Month);
    c.Field("Year", &AdManager::Year);
    c.Field("adSequences", &AdManager::adSequences);
    c.Field("admobBanner", &AdManager::admobBanner);
    c.Field("admobBannerSize", &AdManager::admobBannerSize);
    c.Field("admobBannerPosition", &AdManager::admobBannerPosition);
    c.Field("admobBannerPosition02", &AdManager::admobBannerPosition02);
    c.Field("admobBannerRectanglePosition", &AdManager::admobBannerRectanglePosition);
    c.Field("aSAdmobBannerID", &AdManager::aSAdmobBannerID);
    c.Field("aSAdmobBannerID02", &AdManager::aSAdmobBannerID02);
    c.Field("aSAdmobRectangleBannerID", &AdManager::aSAdmobRectangleBannerID);
    c.Field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID);
    c.Field("aSAdmobRewardedID", &AdManager::aSAdmobRewardedID);
    c.Field("aSUnityAdsID", &AdManager::aSUnityAdsID);
    c.Field("FbInterstitialID", &AdManager::FbInterstitialID);
    c.Method("ShowSequence", &AdManager::ShowSequence);
    c.Method("ShowBanner", &AdManager::ShowBanner);
    c.Method("HideBanner", &AdManager::HideBanner);
    c.Method("ShowBanner02", &AdManager::ShowBanner02);
    c.Method("HideBanner02", &AdManager::HideBanner02);
    c.Method("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle);
    c.Method("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle);
    c.Method("LoadFbInterstitial", &AdManager::LoadFbInterstitial);
    c.Method("RewardedAdReward", &AdManager::RewardedAdReward);
    c.Check(AdContentRules::Check);
  });
}

namespace {

constexpr float kFirstFbLoadSeconds = 2.0f;  // after the start step

// 2024 and 2000 are leap years; 1900 is not, because it divides by 100 but not by 400.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

// The month is checked before it indexes kDays. For 29 February 2023 last is 28, so the result is
// nullopt; for 2024 last is 29 and the date passes.
std::optional<DateTime> ReleaseMidnight(int year, int month, int day) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  if (day > last) return std::nullopt;
  return DateTime{year, month, day, 0, 0, 0};
}

AdManager::~AdManager() = default;

// An instance already marked for destruction, itself or through its game object, counts as none,
// so another can take its place before it is really gone.
AdManager* AdManager::registered() {
  AdManager* a = _instance.get();
  return a && !a->destroyRequested() && !a->gameObject().destroyRequested() ? a : nullptr;
}

AdManager* AdManager::Instance() {
  if (!registered()) {
    // Find-or-register: only active ad managers count; the accessor never creates one.
    AdManager* found = World::FindObjectOfType<AdManager>(false);
    // Set even when nothing was found, which clears a reference to an instance on its way out.
    _instance.Set(found);
    if (found) World::DontDestroyOnLoad(&found->gameObject());
  }
  AdManager* a = registered();
  if (a) a->initialize();
  return a;
}

// Registers this instance if there is none yet. If Instance() found this very object before its
// Awake ran, the registration is already done and neither branch applies.
void AdManager::Awake() {
  AdManager* first = registered();
  if (!first) {
    _instance.Set(this);
    initialize();
    World::DontDestroyOnLoad(&gameObject());
    return;
  }
  if (first != this) {
    // A later scene's copy: the first instance keeps its state and its place.
    removed_ = true;
    World::Destroy(&gameObject());
  }
}

void AdManager::Start() {
  // A copy that lost in Awake must not reach the lines below, or it would take over _instance and
  // attach a second set of reward handlers.
  if (removed_) return;
  _instance.Set(this);
  initialize();
  World::DontDestroyOnLoad(&gameObject());
  Invoke("LoadFbInterstitial", kFirstFbLoadSeconds);
  MainAds::Start([] {});
  SetUpRewardedVideo();
  ComputeReleaseDate();
}

// On an invalid date releaseDate keeps kEarliest, so ShowAdsForTimeCheck answers true. The default
// 0, 0, 0 takes this path too.
void AdManager::ComputeReleaseDate() {
  if (auto midnight = ReleaseMidnight(Year, Month, Day)) {
    releaseDate = *midnight;
    return;
  }
  Debug::LogError("AdManager: the release date Year " + std::to_string(Year) + ", Month " + std::to_string(Month) +
                  ", Day " + std::to_string(Day) + " is not a calendar date; the release-date gate stays open");
}

void AdManager::OnDestroy() {
  // There is no interstitial when no load has happened, as in a copy that removed itself in Awake.
  if (interstitialAd) interstitialAd->Dispose();
}

void AdManager::initialize() {
  Debug::Log("initialize called...");
  // Instance() calls this at each access, so the work must happen only once. The ids copied below
  // are fixed from then on; later changes to those four fields have no effect.
  if (initialized) return;
  admobBannerID = aSAdmobBannerID;
  admobBannerID02 = aSAdmobBannerID02;
  admobInterstitialID = aSAdmobInterstitialID;
  unityAdsID = aSUnityAdsID;
  // Comes after the copies, because the request uses admobBannerID.
  if (admobBanner) initializeAdmobBanner();
  initialized = true;
}

void AdManager::initializeAdmobBanner() {
  if (initAdmobBanner) return;
  if (IsBannerSize(admobBannerSize)) adMob->RequestBanner(admobBannerID, admobBannerSize, admobBannerPosition);
  // Set even when the size was refused: no second attempt follows, bannerView stays null and
  // ShowBanner returns early.
  initAdmobBanner = true;
}

void AdManager::initializeAdmobBanner02() {
  adMob->RequestBanner02(admobBannerID02, BannerSize::Banner, admobBannerPosition02);
}

void AdManager::initializeAdmobBannerRectangle() {
  adMob->RequestBannerRectangle(aSAdmobRectangleBannerID, BannerSize::MediumRectangle, admobBannerRectanglePosition);
}

// Full-screen ads.

void AdManager::ShowSequence(int sequenceId) {
  // An id outside the list is ignored, and with no sequences even 0 is outside.
  if (sequenceId < 0 || sequenceId > adSequences.Length() - 1) return;
  AdSequence& sequence = adSequences[sequenceId];
  const int length = sequence.adSequence.Length();
  if (length == 0) return;
  // A count outside the rotation cannot come from the rotation itself; keep
  // the turn inside it rather than read past the end.
  if (sequence.Count() < 0 || sequence.Count() >= length) sequence.Count(0);
  const AdNetwork net = sequence.adSequence[sequence.Count()];
  // Returns before the count moves, so a skipped request does not use up a network's turn.
  if (sequence.skipFirst && sequence.IsFirst()) return;
  // Advances before the ad is tried, so a network that fails still uses its turn. With three
  // networks, count 2 plays the third and becomes (2 + 1) % 3 = 0.
  sequence.Count((sequence.Count() + 1) % length);
  Debug::LogDiagnostic(std::to_string(sequence.Count()));
  Debug::LogDiagnostic(AdNetworks::NameOf(net));
  if (showAdNetwork(net)) return;
  ShowFailover(net, sequence.failOver);
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
  // Asking the network that has just failed again would gain nothing. The failover's own answer is
  // dropped, so there is no third attempt.
  if (failOver != current) showAdNetwork(failOver);
}

// True means the turn is settled; false sends ShowSequence on to the failover.
bool AdManager::showAdNetwork(AdNetwork currNetwork) {
  switch (currNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL: return ShowAdmobInterstitial();
    case AdNetwork::UNITYADS: return ShowUnityAds();
    case AdNetwork::FACEBOOKINTERSTITIAL: return ShowFbInterstitial();
    case AdNetwork::ADMOBREWARDEDVIDEO: return ShowAdmobRewardedVideo();
    case AdNetwork::UNITYADSREWARDEDVIDEO: return ShowUnityRewardedVideo("rewardedVideo");
    default: return true;  // no adapter: the turn is used up, nothing shows
  }
}

// Banner slots.

void AdManager::ShowBanner() {
  // The view exists only if the banner was switched on and its size valid when initialize() ran.
  if (!admobBanner || !adMob->bannerView) return;
  initializeAdmobBanner();
  adMob->bannerView->Show();
}

void AdManager::HideBanner() {
  if (adMob->bannerView) adMob->bannerView->Hide();
}

// The second banner and the rectangle are requested afresh, with a new ad,
// at each show that follows a hide.
void AdManager::ShowFreshSlot(bool& isShowing, void (AdManager::*request)(),
                              const std::unique_ptr<MainAds::BannerView>& view) {
  if (isShowing) return;
  (this->*request)();
  // view refers to the wrapper's own slot, so it sees the object the request has just put there. A
  // plain pointer taken before the request would be null or stale.
  view->Show();
  isShowing = true;
}

void AdManager::HideFreshSlot(bool& isShowing, const std::unique_ptr<MainAds::BannerView>& view) {
  if (!view) return;
  view->Hide();
  isShowing = false;
}

// Show, show, hide, show makes two requests: the second show finds the flag set, and the hide
// clears it.
void AdManager::ShowBanner02() { ShowFreshSlot(isShowingBanner02, &AdManager::initializeAdmobBanner02, adMob->bannerView02); }
void AdManager::HideBanner02() { HideFreshSlot(isShowingBanner02, adMob->bannerView02); }

void AdManager::ShowAdmobBannerRectangle() {
  ShowFreshSlot(isShowingRectangle, &AdManager::initializeAdmobBannerRectangle, adMob->bannerViewRectangle);
}
void AdManager::HideAdmobBannerRectangle() { HideFreshSlot(isShowingRectangle, adMob->bannerViewRectangle); }

// The release date counts from its first moment, since midnight itself passes.
bool AdManager::ShowAdsForTimeCheck() { return releaseDate <= Clock::Now(); }
