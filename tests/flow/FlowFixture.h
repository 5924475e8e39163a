#pragma once
// The menu screens in a fresh runtime: an in-memory preference store, a
// scene switch that only records which scene was asked for, and an ad
// manager stand-in that writes down what the screens ask of it.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestWorld.h"

// Records every ad request, in order, as "ShowSequence(0)", "HideBanner" ...
class AdRecorder : public AdManager {
 public:
  std::vector<std::string> calls;
  // Runs at each ShowSequence, to look at the screen at that moment.
  std::function<void()> onShowSequence;

  void ShowSequence(int sequenceId) override {
    calls.push_back("ShowSequence(" + std::to_string(sequenceId) + ")");
    if (onShowSequence) onShowSequence();
  }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowBanner02() override { calls.push_back("ShowBanner02"); }
  void HideBanner02() override { calls.push_back("HideBanner02"); }
  void ShowAdmobBannerRectangle() override { calls.push_back("ShowAdmobBannerRectangle"); }
  void HideAdmobBannerRectangle() override { calls.push_back("HideAdmobBannerRectangle"); }
  bool ShowAdsForTimeCheck() override { return true; }
};

class FlowTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
    Application::ClearOpenedUrls();
    Runtime::Get().SetSceneBuilder([this](const std::string& name) {
      loads.push_back(name);
      return std::make_unique<Scene>(name);
    });
  }
  void TearDown() override {
    Runtime::Get().SetSceneBuilder(nullptr);
    PlayerPrefs::Close();
    Application::ClearOpenedUrls();
    TestWorld::TearDown();
  }

  // An ad manager in the running scene; AdManager::Instance() finds it.
  AdRecorder* AddAds() {
    GameObject* g = Make("Ads");
    auto* ads = g->AddComponent<AdRecorder>();
    Live(g);
    return ads;
  }

  std::vector<std::string> loads;  // scenes the game switched to, in order
};
