/*
 * Holds the full-screen ads, the shown counts and the banner pictures in one process-wide state.
 * Present pushes an ad, Advance counts time for the top one alone, and Close and Drop both end in
 * CloseTop, which pops the ad and reports how it went. Pointers from Top, Banner and Banners point
 * into vectors, so they must not be kept across a change to these.
 */
#include "platform/ads/AdScreen.h"

#include <algorithm>

#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"

namespace {
struct AdScreenState {
  std::vector<FullScreenAd> stack;
  std::map<std::string, int> shown;
  std::vector<BannerPicture> banners;
  int nextBanner = 1;
};
// Never destroyed: banner views owned by scene objects remove their picture
// when the runtime's scenes go at exit, after function statics are gone.
AdScreenState& Screens() {
  static AdScreenState* s = new AdScreenState;
  return *s;
}

bool CloseTop(AdClose how) {
  if (Screens().stack.empty()) return false;
  // Moved out and popped before the callback runs, so onClose may present or close another ad
  // without disturbing this one.
  FullScreenAd ad = std::move(Screens().stack.back());
  Screens().stack.pop_back();
  // With length 5 and elapsed 5.2, remaining() is 0 and Early becomes Watched. Dropped stays
  // Dropped even after the countdown.
  if (how == AdClose::Early && ad.remaining() <= 0) how = AdClose::Watched;
  if (ad.onClose) ad.onClose(how);
  return true;
}
}  // namespace

namespace AdScreen {

void Present(FullScreenAd ad) {
  // The format is read here and in the next call, before the move below empties the ad.
  ++Screens().shown[ad.format];
  AdScript::FullScreenShown(ad.format, AdSimulation::Now());
  Screens().stack.push_back(std::move(ad));
}

const FullScreenAd* Top() { return Screens().stack.empty() ? nullptr : &Screens().stack.back(); }

bool Close() { return CloseTop(AdClose::Early); }
bool Drop() { return CloseTop(AdClose::Dropped); }

void Advance(float seconds) {
  if (!Screens().stack.empty()) Screens().stack.back().elapsed += seconds;
}

int ShownCount(const std::string& format) {
  auto it = Screens().shown.find(format);
  return it == Screens().shown.end() ? 0 : it->second;
}

int AddBanner(BannerPicture picture) {
  picture.id = Screens().nextBanner++;
  Screens().banners.push_back(std::move(picture));
  return Screens().banners.back().id;
}

BannerPicture* Banner(int id) {
  for (BannerPicture& b : Screens().banners)
    if (b.id == id) return &b;
  return nullptr;
}

void RemoveBanner(int id) {
  auto& v = Screens().banners;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const BannerPicture& b) { return b.id == id; }), v.end());
}

std::vector<const BannerPicture*> Banners() {
  std::vector<const BannerPicture*> out;
  for (const BannerPicture& b : Screens().banners) out.push_back(&b);
  return out;
}

// Cleared ads get no onClose call. nextBanner keeps counting, so an id from before the reset
// cannot match a later picture.
void Reset() {
  Screens().stack.clear();
  Screens().shown.clear();
  Screens().banners.clear();
}

}  // namespace AdScreen
