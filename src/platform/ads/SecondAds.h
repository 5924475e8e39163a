#pragma once
// The second ad network (simulated): interstitials by placement id. Its
// callbacks run on the main thread, from AdSimulation's frame work.
#include <functional>
#include <memory>
#include <string>

class GameObject;

namespace SecondAds {

class Interstitial {
 public:
  explicit Interstitial(std::string placementId);
  ~Interstitial();
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  // Ties the ad to the scene object that shows it.
  void Register(GameObject& owner);
  void SetDidLoad(std::function<void()> f) { didLoad_ = std::move(f); }
  void SetDidFailWithError(std::function<void(const std::string&)> f) { didFail_ = std::move(f); }
  void SetWillLogImpression(std::function<void()> f) { willLogImpression_ = std::move(f); }
  void SetDidClick(std::function<void()> f) { didClick_ = std::move(f); }
  void SetDidClose(std::function<void()> f) { didClose_ = std::move(f); }
  void SetActivityDestroyed(std::function<void()> f) { activityDestroyed_ = std::move(f); }

  void Load();
  // Opens the full-screen ad; false when nothing is loaded (or disposed).
  bool Show();
  void Dispose();
  bool disposed() const { return !alive_; }
  bool loaded() const { return loaded_; }
  bool registered() const { return registered_; }
  const std::string& placementId() const { return placementId_; }

 private:
  std::string placementId_;
  bool registered_ = false;
  bool loaded_ = false;
  std::shared_ptr<bool> alive_token_ = std::make_shared<bool>(true);
  bool alive_ = true;
  std::function<void()> didLoad_, willLogImpression_, didClick_, didClose_, activityDestroyed_;
  std::function<void(const std::string&)> didFail_;
};

// How many interstitial objects exist and have not been disposed (leak check).
int liveCount();
void Reset();

}  // namespace SecondAds
