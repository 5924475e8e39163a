#pragma once
// The main ad network (simulated): banners, an interstitial and one shared
// rewarded video. Loads and shows are answered on the network's own thread
// (AdNetworkThread); its events reach the handlers on the main thread, in
// the order they were raised, through the hand-over of AdSimulation.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.h"

namespace MainAds {

struct AdEventArgs {
  std::string Message;      // failed to load: why
  std::string RewardType;   // rewarded: what was earned
  double RewardAmount = 0;
  // The record's plain text form, as the network writes it.
  static constexpr const char* kTextForm = "MainAds.AdEventArgs";
};

class AdObject;
using AdHandler = std::function<void(AdObject& sender, const AdEventArgs& args)>;

// An event with handlers that all run, in the order they were attached.
class AdEvent {
 public:
  AdEvent& operator+=(AdHandler h) {
    handlers_.push_back(std::move(h));
    return *this;
  }
  void Raise(AdObject& sender, const AdEventArgs& args) const;
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<AdHandler> handlers_;
};

class Request {
 public:
  Request& AddExtra(const std::string& key, const std::string& value) {
    extras_[key] = value;
    return *this;
  }
  const std::map<std::string, std::string>& extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

struct AdSize {
  int width = 320;   // dp; 0 = the full screen width
  int height = 50;   // dp
};

// Starts the network; `done` runs on the main thread once it has started.
void Start(std::function<void()> done);
bool started();

namespace detail {
struct Core;
}

// What every ad object of the network has: its five events and its load.
class AdObject {
 public:
  virtual ~AdObject();
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  AdEvent loaded;
  AdEvent failedToLoad;  // args.Message says why
  AdEvent opening;
  AdEvent closed;
  AdEvent leavingApplication;

  bool IsLoaded() const;
  const std::string& adUnitId() const { return adUnitId_; }
  const Request& lastRequest() const { return lastRequest_; }
  int loadsAsked() const { return loadsAsked_; }

 protected:
  AdObject(std::string format, std::string adUnitId);
  void StartLoad(const Request& r);
  // The answer has reached the main thread, before the handlers hear of it.
  virtual void Answered(bool /*filled*/) {}
  void PresentFullScreen(const std::string& title, float length, bool rewards);
  void Retire();  // destroyed: its pending events are dropped

  std::string format_;
  std::string adUnitId_;
  Request lastRequest_;
  int loadsAsked_ = 0;
  std::shared_ptr<detail::Core> core_;

  friend struct detail::Core;
};

class BannerView : public AdObject {
 public:
  BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  ~BannerView() override;
  void LoadAd(const Request& r);
  void Show();
  void Hide();
  void Destroy();
  bool destroyed() const { return picture_ == 0; }
  // Shown, hidden or gone, as the player would see it.
  const BannerPicture* picture() const;

 private:
  void Answered(bool filled) override;
  int picture_ = 0;
};

class Interstitial : public AdObject {
 public:
  explicit Interstitial(const std::string& adUnitId);
  ~Interstitial() override;
  void LoadAd(const Request& r);
  void Show();  // opens the full-screen ad when one is loaded
  void Destroy();
};

// The network's single rewarded-video object.
class RewardedVideo : public AdObject {
 public:
  static RewardedVideo& Instance();
  AdEvent rewarded;  // watched to the end: args.RewardType, args.RewardAmount
  void LoadAd(const Request& r, const std::string& adUnitId);
  void Show();

 private:
  RewardedVideo();
  void Renew();
  friend void Reset();
};

// Back to a fresh network (AdSimulation::Reset).
void Reset();

}  // namespace MainAds
