#include "platform/ads/AdScreen.h"

#include <algorithm>

#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"

namespace {
struct State {
  std::vector<FullScreenAd> stack;
  std::map<std::string, int> shown;
  std::vector<BannerPicture> banners;
  int nextBanner = 1;
};
// Never destroyed: banner views owned by scene objects remove their picture
// when the runtime's scenes go at exit, after function statics are gone.
State& S() {
  static State* s = new State;
  return *s;
}

bool CloseTop(AdClose how) {
  if (S().stack.empty()) return false;
  FullScreenAd ad = std::move(S().stack.back());
  S().stack.pop_back();
  if (how == AdClose::Early && ad.remaining() <= 0) how = AdClose::Watched;
  if (ad.onClose) ad.onClose(how);
  return true;
}
}  // namespace

namespace AdScreen {

void Present(FullScreenAd ad) {
  ++S().shown[ad.format];
  AdScript::FullScreenShown(ad.format, AdSimulation::Now());
  S().stack.push_back(std::move(ad));
}

const FullScreenAd* Top() { return S().stack.empty() ? nullptr : &S().stack.back(); }

bool Close() { return CloseTop(AdClose::Early); }
bool Drop() { return CloseTop(AdClose::Dropped); }

void Advance(float seconds) {
  if (!S().stack.empty()) S().stack.back().elapsed += seconds;
}

int ShownCount(const std::string& format) {
  auto it = S().shown.find(format);
  return it == S().shown.end() ? 0 : it->second;
}

int AddBanner(BannerPicture picture) {
  picture.id = S().nextBanner++;
  S().banners.push_back(std::move(picture));
  return S().banners.back().id;
}

BannerPicture* Banner(int id) {
  for (BannerPicture& b : S().banners)
    if (b.id == id) return &b;
  return nullptr;
}

void RemoveBanner(int id) {
  auto& v = S().banners;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const BannerPicture& b) { return b.id == id; }), v.end());
}

std::vector<const BannerPicture*> Banners() {
  std::vector<const BannerPicture*> out;
  for (const BannerPicture& b : S().banners) out.push_back(&b);
  return out;
}

void Reset() {
  S().stack.clear();
  S().shown.clear();
  S().banners.clear();
}

}  // namespace AdScreen
