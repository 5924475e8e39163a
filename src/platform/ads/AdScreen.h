#pragma once
// What the simulated ad networks put on the player's screen: full-screen ads
// (a stack, the newest on top) with their countdown, and the banners with
// their anchor, size in dp and background. The front end draws from here and
// closes through here; scenarios count shown ads and look at banners.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdClose {
  Watched,   // closed after the countdown ran out
  Early,     // closed before the countdown ran out
  Dropped,   // the ad's screen went away without a close (the system took it)
};

struct FullScreenAd {
  std::string format;   // "main.interstitial", "video.rewardedVideo" ...
  std::string title;    // what the ad says
  float length = 5.0f;  // countdown, real seconds
  float elapsed = 0.0f;
  std::function<void(AdClose)> onClose;
  float remaining() const { return length > elapsed ? length - elapsed : 0.0f; }
};

struct BannerPicture {
  int id = 0;
  std::string format;       // "main.banner"
  AdPosition position = AdPosition::Bottom;
  int widthDp = 320;        // 0: the full screen width
  int heightDp = 50;
  std::string background;   // "RRGGBB" from the request, "" for the network's own
  bool shown = false;       // asked to show and not hidden since
  bool loaded = false;      // an ad has arrived
  bool visible() const { return shown && loaded; }
};

namespace AdScreen {
// Puts a full-screen ad on top and counts it as shown.
void Present(FullScreenAd ad);
// The ad on top, or nullptr.
const FullScreenAd* Top();
// Closes the ad on top as the player's close button does; false when none shows.
bool Close();
// The ad on top goes away without a close report.
bool Drop();
// Real time passes for the countdown of the ad on top.
void Advance(float seconds);
int ShownCount(const std::string& format);

// Banners: a picture per live banner view, drawn in creation order.
int AddBanner(BannerPicture picture);
BannerPicture* Banner(int id);
void RemoveBanner(int id);
std::vector<const BannerPicture*> Banners();

void Reset();
}  // namespace AdScreen
