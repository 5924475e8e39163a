#pragma once
// An ad manager in a fresh runtime with the simulated ad networks running
// in the frame (fresh, every answer filled after 1 s unless a test pins it),
// the log in memory and the local date fixed.
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/SecondAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

using N = AdNetwork;

class AdsWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AdSimulation::Reset();
    Runtime::Get().AddService(&AdsService::Instance());
    Clock::Set({2026, 12, 23, 12, 0, 0});
  }
  void TearDown() override {
    Runtime::Get().RemoveService(&AdsService::Instance());
    TestWorld::TearDown();
    AdSimulation::Reset();
    Clock::UseSystem();
  }

  // An ad manager with one sequence; not live yet (fill in fields, then Go).
  AdManager* Manager(std::vector<AdNetwork> rotation, AdNetwork failOver = AdNetwork::EMPTY, bool skipFirst = false) {
    GameObject* g = TestWorld::Make("Ads");
    AdManager* m = g->AddComponent<AdManager>();
    AdSequence s;
    for (AdNetwork n : rotation) s.adSequence.Add(n);
    s.failOver = failOver;
    s.skipFirst = skipFirst;
    m->adSequences.Add(s);
    m->Day = 1;
    m->Month = 12;
    m->Year = 2026;
    m->aSAdmobInterstitialID = "test-interstitial";
    m->aSAdmobRewardedID = "test-rewarded";
    m->aSUnityAdsID = "test-game";
    m->FbInterstitialID = "test-placement";
    return m;
  }
  // Creation step, then the first frame (start step).
  AdManager* Go(AdManager* m) {
    Live(&m->gameObject());
    Frames(1);
    return m;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Log lines since the last Mark(), without the accessor's "initialize called...".
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (size_t i = mark; i < log->lines.size(); ++i)
      if (log->lines[i].text != "initialize called...") out.push_back(log->lines[i].text);
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : Lines()) n += l == line;
    return n;
  }
  void Mark() { mark = log->lines.size(); }

  size_t mark = 0;
};
