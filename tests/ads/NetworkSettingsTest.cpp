// The networks as the game meets them: the settings of the first scene give
// each network its fill rate and its cap, and the cap holds back the next
// full-screen ad of that network however often the game asks.
#include "ads/AdsFixture.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/ClassRegistry.h"

namespace {
class NetworkSettingsTest : public AdsWorld {
 protected:
  SimulatedAdNetwork* Network(const std::string& name, float fillRate, float capSeconds) {
    auto* n = Make("Network " + name)->AddComponent<SimulatedAdNetwork>();
    n->network = name;
    n->fillRate = fillRate;
    n->fullScreenCapSeconds = capSeconds;
    return n;
  }
};

TEST_F(NetworkSettingsTest, TheSecondNetworkShowsOncePerCapHoweverOftenItIsAsked) {
  SimulatedAdNetwork* n = Network("second", 1.0f, 60.0f);
  Live(&n->gameObject());
  AdManager* m = Go(Manager({N::FACEBOOKINTERSTITIAL}));
  Seconds(3.5f);
  ASSERT_TRUE(m->ShowFbInterstitial());
  AdScreen::Close();
  // A turn every 10 s: each finds nothing loaded (the reload and the loads the
  // turns start are answered "No fill") until the cap is over.
  int shownWithinCap = 0;
  for (int t = 10; t < 60; t += 10) {
    Seconds(10);
    shownWithinCap += m->ShowFbInterstitial();
  }
  EXPECT_EQ(shownWithinCap, 0);
  EXPECT_EQ(AdScreen::ShownCount("second.interstitial"), 1);
  EXPECT_TRUE(Logged("Interstitial ad failed to load with error: No fill"));
  Seconds(12);  // past the cap; the load the last turn started is answered after it
  m->ShowFbInterstitial();
  Seconds(1.1f);
  EXPECT_TRUE(m->ShowFbInterstitial());
  EXPECT_EQ(AdScreen::ShownCount("second.interstitial"), 2);
}

TEST_F(NetworkSettingsTest, AFillRateOfAboutFourFifthsFillsAboutFourLoadsInFive) {
  SimulatedAdNetwork* n = Network("main", 0.8f, 0.0f);
  Live(&n->gameObject());
  int filled = 0;
  for (int i = 0; i < 500; ++i) filled += AdScript::Answer("main.banner").filled;
  EXPECT_GE(filled, 360);
  EXPECT_LE(filled, 440);
}

TEST_F(NetworkSettingsTest, TheContentCheckNamesWhatANetworkCannotBe) {
  struct Case {
    std::string network;
    float fillRate, cap;
    std::vector<std::string> where;
  } cases[] = {
      {"main", 0.8f, 90.0f, {}},
      {"video", 0.0f, 0.0f, {}},
      {"third", 0.8f, 90.0f, {"/network"}},
      {"second", 1.5f, 60.0f, {"/fillRate"}},
      {"second", -0.1f, -5.0f, {"/fillRate", "/fullScreenCapSeconds"}},
  };
  for (const Case& c : cases) {
    SimulatedAdNetwork* n = Network(c.network, c.fillRate, c.cap);
    std::vector<std::string> where;
    ClassRegistry::Find("SimulatedAdNetwork")->check(*n, [&](const std::string& w, const std::string&) {
      where.push_back(w);
    });
    EXPECT_EQ(where, c.where) << c.network << " " << c.fillRate << " " << c.cap;
  }
}

TEST_F(NetworkSettingsTest, AnUnknownNetworkIsAContentErrorAndChangesNoNetwork) {
  SimulatedAdNetwork* n = Network("third", 0.0f, 10.0f);
  Live(&n->gameObject());
  EXPECT_TRUE(LoggedContaining("\"third\" is no ad network"));
  EXPECT_EQ(AdScript::Settings("main").fillRate, 1.0f);
  EXPECT_EQ(AdScript::Settings("third").fillRate, 1.0f);
}
}  // namespace
