/*
 * Runs video placements as small timers that are read only when someone asks. IsReady compares the
 * clock with the placement's readyAt and draws an answer once that time has come; Show uses the
 * answer up, and closing the video sets the next readyAt. All state sits in one Playback() object
 * that Reset replaces, and results go out through AdSimulation::After.
 */
#include "platform/ads/VideoAds.h"

#include <limits>
#include <map>

#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"

namespace VideoAds {
namespace {
constexpr float kVideoSeconds = 15.0f;
// No clock reaches this, so a placement holding it stays unready until a real time is set.
constexpr double kNever = std::numeric_limits<double>::infinity();

struct Placement {
  double readyAt = kNever;
  bool answered = false;  // the answer for readyAt has been drawn
  bool filled = false;
  bool failing = false;
};

struct VideoAdsState {
  bool supported = true;
  bool initialized = false;
  double initializedAt = 0;
  std::string gameId;
  std::map<std::string, Placement> placements;
  unsigned long long run = 0;  // results of an earlier run are dropped
};
VideoAdsState& Playback() {
  static VideoAdsState s;
  return s;
}

std::string Name(const std::string& placementId) { return placementId.empty() ? kDefaultPlacement : placementId; }
std::string Format(const std::string& name) { return "video." + name; }

// A placement is asked for its first ad when it is first looked at.
Placement& Look(const std::string& name) {
  auto [it, fresh] = Playback().placements.try_emplace(name);
  // Counted from initialisation, not from the first look: initialised at 10 with a latency of 2, a
  // placement first looked at when the clock says 30 is due since 12.
  if (fresh) it->second.readyAt = Playback().initializedAt + AdScript::For(Format(name)).latency;
  return it->second;
}

bool Ready(const std::string& name) {
  if (!Playback().initialized) return false;
  Placement& p = Look(name);
  // The small tolerance keeps rounding in the clock from making a placement miss its time.
  if (AdSimulation::Now() + 1e-9 < p.readyAt) return false;
  // A filled answer is kept until Show; an unfilled one is drawn again at each call.
  if (!p.answered || !p.filled) {  // without an ad it asks again
    AdOutcome o = AdScript::Answer(Format(name), AdSimulation::Now());
    const AdAnswer& a = AdScript::For(Format(name));
    p.answered = true;
    p.failing = !o.filled && a.mode == AdFill::Fail;
    // A failing placement counts as filled, so it reports ready and the failure only comes out in
    // Show.
    p.filled = o.filled || p.failing;
  }
  return p.filled;
}

void Deliver(const ShowOptions& options, ShowResult r) {
  if (!options.resultCallback) return;
  // Ties the result to this run: one queued in run 3 is dropped once Reset has moved on to 4.
  const unsigned long long run = Playback().run;
  auto callback = options.resultCallback;
  AdSimulation::After(0, [callback, r, run] {
    if (run == Playback().run) callback(r);
  });
}
}  // namespace

bool isSupported() { return Playback().supported; }
bool isInitialized() { return Playback().initialized; }

void Initialize(const std::string& gameId) {
  if (!Playback().supported || Playback().initialized) return;
  Playback().initialized = true;
  Playback().initializedAt = AdSimulation::Now();
  Playback().gameId = gameId;
}

const std::string& gameId() { return Playback().gameId; }

bool IsReady(const std::string& placementId) { return Playback().supported && Ready(Name(placementId)); }

void Show(const std::string& placementId, const ShowOptions& options) {
  const std::string name = Name(placementId);
  // This call also draws the answer, so `failing` below is up to date.
  if (!IsReady(placementId)) {
    Deliver(options, ShowResult::Failed);
    return;
  }
  Placement& p = Look(name);
  const bool failing = p.failing;
  // Keeps the placement unready while its video is on the screen; onClose sets the next time.
  p.readyAt = kNever;
  p.answered = false;
  if (failing) {
    // The video cannot play: the placement asks again after a while.
    p.readyAt = AdSimulation::Now() + AdScript::For(Format(name)).latency;
    Deliver(options, ShowResult::Failed);
    return;
  }
  FullScreenAd ad;
  ad.format = Format(name);
  ad.title = "Video";
  ad.length = kVideoSeconds;
  ad.onClose = [name, options](AdClose how) {
    // Looked up by name again, because a Reset in between destroys the entry that `p` refers to.
    Placement& again = Look(name);
    again.readyAt = AdSimulation::Now() + AdScript::For(Format(name)).latency;
    Deliver(options, how == AdClose::Watched ? ShowResult::Finished : ShowResult::Skipped);
  };
  AdScreen::Present(std::move(ad));
}

void SetSupported(bool supported) { Playback().supported = supported; }

void Reset() {
  // Read before the state is replaced, which would set the counter back to 0.
  const unsigned long long run = Playback().run + 1;
  Playback() = VideoAdsState{};
  Playback().run = run;
}

}  // namespace VideoAds
