/*
 * Turns loads and shows of banners, interstitials and the rewarded video into events that handlers
 * hear on the main thread. A load waits out its scripted latency, draws an answer, passes it
 * through the network thread and comes back as a closure posted to the EventHandOver. Each ad
 * shares a Core with its pending closures, which reach the ad only through the Core's owner
 * pointer. An ad may therefore go away while work is under way: Retire clears the pointer, and the
 * work finds no owner and ends.
 */
#include "platform/ads/MainAds.h"

#include "platform/ads/AdNetworkThread.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/EventHandOver.h"

namespace MainAds {
namespace {
constexpr float kInterstitialSeconds = 5.0f;
constexpr float kRewardedSeconds = 15.0f;
bool startedFlag = false;
}  // namespace

namespace detail {
// The part of an ad object that the network's thread may touch. `owner` is
// read and cleared on the main thread only; an event whose owner has been
// destroyed by the time it is handed over is dropped.
struct Core {
  // Atomic because the network thread sets it in Answer while the main thread clears and reads it.
  std::atomic<bool> loaded{false};
  AdObject* owner = nullptr;

  // Network thread: raises `event` of the owner (delivered on the main thread).
  static void Raise(EventHandOver& out, const std::shared_ptr<Core>& core, AdEvent AdObject::*event,
                    AdEventArgs args = {}) {
    // The closure holds the Core by shared_ptr, so the owner pointer can still be read after the
    // ad itself is gone.
    out.Post([core, event, args] {
      if (AdObject* o = core->owner) (o->*event).Raise(*o, args);
    });
  }
  // Runs on the network thread, so it touches only the flag; the rest waits in the posted closure.
  // IsLoaded can thus turn true shortly before the loaded event is delivered.
  static void Answer(EventHandOver& out, const std::shared_ptr<Core>& core, const AdOutcome& outcome) {
    if (outcome.filled) core->loaded = true;
    out.Post([core, outcome] {
      AdObject* o = core->owner;
      if (!o) return;
      o->Answered(outcome.filled);
      if (outcome.filled)
        o->loaded.Raise(*o, {});
      else
        o->failedToLoad.Raise(*o, {outcome.message, "", 0});
    });
  }
};
}  // namespace detail

using detail::Core;

void AdEvent::Raise(AdObject& sender, const AdEventArgs& args) const {
  // A handler may attach more; those hear only the next event.
  std::vector<AdHandler> now = handlers_;
  for (const AdHandler& h : now) h(sender, args);
}

// The flag is set at once while `done` travels through the network thread, so started() is already
// true when `done` runs. An empty `done` posts nothing.
void Start(std::function<void()> done) {
  startedFlag = true;
  AdSimulation::MainNetworkThread().Submit([done = std::move(done)](EventHandOver& out) {
    if (done) out.Post(done);
  });
}

bool started() { return startedFlag; }

AdObject::AdObject(std::string format, std::string adUnitId)
    : format_(std::move(format)), adUnitId_(std::move(adUnitId)), core_(std::make_shared<Core>()) {
  core_->owner = this;
}

AdObject::~AdObject() { Retire(); }

// Destroy and the destructor may both come here; a second call changes nothing. IsLoaded answers
// false from then on, so Show does nothing either.
void AdObject::Retire() { core_->owner = nullptr; }

bool AdObject::IsLoaded() const { return core_->owner && core_->loaded.load(); }

void AdObject::StartLoad(const Request& r) {
  ++loadsAsked_;
  lastRequest_ = r;
  // A new load gives up the ad held so far, and only a filled answer sets the flag again.
  core_->loaded = false;
  std::shared_ptr<Core> core = core_;
  std::string format = format_;
  // Captures the Core and a copy of the format, not `this`, since the ad may be destroyed before
  // the latency is over. The answer is drawn with the time at which the wait ends.
  AdSimulation::After(AdScript::For(format).latency, [core, format] {
    if (!core->owner) return;  // destroyed while loading
    AdOutcome outcome = AdScript::Answer(format, AdSimulation::Now());
    AdSimulation::MainNetworkThread().Submit(
        [core, outcome](EventHandOver& out) { Core::Answer(out, core, outcome); });
  });
}

void AdObject::PresentFullScreen(const std::string& title, float length, bool rewards) {
  core_->loaded = false;  // an ad is shown once
  std::shared_ptr<Core> core = core_;
  // Submitted before Present, so that opening is queued ahead of whatever onClose submits.
  AdSimulation::MainNetworkThread().Submit(
      [core](EventHandOver& out) { Core::Raise(out, core, &AdObject::opening); });
  FullScreenAd ad;
  ad.format = format_;
  ad.title = title;
  ad.length = length;
  ad.onClose = [core, rewards](AdClose how) {
    const bool watched = how == AdClose::Watched;
    AdSimulation::MainNetworkThread().Submit([core, rewards, watched](EventHandOver& out) {
      // The reward is posted before closed in the same job, so handlers hear of it first. An ad
      // closed early raises closed alone.
      if (rewards && watched)
        out.Post([core] {
          // The cast gives null for a cleared owner too, so this one test also covers a retired
          // ad.
          if (auto* video = dynamic_cast<RewardedVideo*>(core->owner)) video->rewarded.Raise(*video, {"", "coins", 1});
        });
      Core::Raise(out, core, &AdObject::closed);
    });
  };
  AdScreen::Present(std::move(ad));
}

// Banner views.

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : AdObject("main.banner", adUnitId) {
  BannerPicture p;
  p.format = format_;
  p.position = position;
  p.widthDp = size.width;
  p.heightDp = size.height;
  p.shown = true;  // a new view shows as soon as its ad arrives
  picture_ = AdScreen::AddBanner(p);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const Request& r) {
  if (destroyed()) return;
  if (BannerPicture* p = AdScreen::Banner(picture_)) {
    auto bg = r.extras().find("color_bg");
    // Without the extra, the colour left by an earlier load is cleared.
    p->background = bg == r.extras().end() ? "" : bg->second;
  }
  StartLoad(r);
}

void BannerView::Answered(bool filled) {
  // Once loaded, the picture stays so: a failed refresh (true || false) keeps the earlier ad
  // showing.
  if (BannerPicture* p = AdScreen::Banner(picture_)) p->loaded = p->loaded || filled;
}

void BannerView::Show() {
  if (BannerPicture* p = AdScreen::Banner(picture_)) p->shown = true;
}

void BannerView::Hide() {
  if (BannerPicture* p = AdScreen::Banner(picture_)) p->shown = false;
}

void BannerView::Destroy() {
  // The destructor calls this again after an explicit Destroy; the zero id makes that second call
  // return here.
  if (destroyed()) return;
  AdScreen::RemoveBanner(picture_);
  picture_ = 0;
  Retire();
}

const BannerPicture* BannerView::picture() const { return AdScreen::Banner(picture_); }

// Interstitials.

Interstitial::Interstitial(const std::string& adUnitId) : AdObject("main.interstitial", adUnitId) {}

Interstitial::~Interstitial() = default;

void Interstitial::LoadAd(const Request& r) { StartLoad(r); }

void Interstitial::Show() {
  if (IsLoaded()) PresentFullScreen("Interstitial", kInterstitialSeconds, false);
}

void Interstitial::Destroy() { Retire(); }

// The rewarded video.

RewardedVideo::RewardedVideo() : AdObject("main.rewarded", "") {}

RewardedVideo& RewardedVideo::Instance() {
  static RewardedVideo video;
  return video;
}

void RewardedVideo::LoadAd(const Request& r, const std::string& adUnitId) {
  adUnitId_ = adUnitId;
  StartLoad(r);
}

void RewardedVideo::Show() {
  if (IsLoaded()) PresentFullScreen("Rewarded video", kRewardedSeconds, true);
}

void RewardedVideo::Renew() {
  // The old Core must lose its owner before a new one replaces it. If the same Core were kept,
  // answers still pending from before the reset would reach the renewed object.
  Retire();
  core_ = std::make_shared<Core>();
  core_->owner = this;
  loaded = failedToLoad = opening = closed = leavingApplication = rewarded = AdEvent{};
  adUnitId_.clear();
  lastRequest_ = Request{};
  loadsAsked_ = 0;
}

void Reset() {
  startedFlag = false;
  RewardedVideo::Instance().Renew();
}

}  // namespace MainAds
