// The main ad network raises its events on a thread of its own; they reach
// the game's handlers on the main thread, in the order they were raised, and
// only when the main thread takes them. Also built alone with
// ThreadSanitizer (make test-tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads/AdNetworkThread.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/EventHandOver.h"
#include "platform/ads/MainAds.h"

namespace {
TEST(EventHandOver, EventsRaisedOnTheNetworkThreadRunOnTheMainThreadInArrivalOrder) {
  const std::thread::id main = std::this_thread::get_id();
  EventHandOver handOver;
  std::atomic<int> jobsOffMain{0};
  std::vector<int> handled;  // touched by delivered events only, so on the main thread
  bool allOnMain = true;
  {
    AdNetworkThread network(handOver);
    for (int i = 0; i < 500; ++i)
      network.Submit([&, i](EventHandOver& raise) {
        if (std::this_thread::get_id() != main) ++jobsOffMain;
        raise.Post([&, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == main;
          handled.push_back(i);
        });
      });
    network.WaitIdle();
    EXPECT_TRUE(handled.empty()) << "nothing runs before the main thread takes the events";
    EXPECT_EQ(handOver.pending(), 500u);
    EXPECT_EQ(handOver.Deliver(), 500u);
  }
  EXPECT_EQ(jobsOffMain.load(), 500);
  EXPECT_TRUE(allOnMain);
  ASSERT_EQ(handled.size(), 500u);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(handled[static_cast<size_t>(i)], i);
}

TEST(EventHandOver, PostsFromSeveralThreadsWhileTheMainThreadDeliversKeepEachThreadsOrder) {
  EventHandOver handOver;
  constexpr int kThreads = 3, kEach = 3000;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) handOver.Post([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
      ++done;
    });
  size_t delivered = 0;
  while (done.load() < kThreads) delivered += handOver.Deliver();
  for (std::thread& p : posters) p.join();
  delivered += handOver.Deliver();
  EXPECT_EQ(delivered, static_cast<size_t>(kThreads * kEach));
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kEach));
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
  }
}

TEST(EventHandOver, AnEventThatThrowsIsReportedAndTheOthersStillRun) {
  EventHandOver handOver;
  int ran = 0, reported = 0;
  handOver.Post([&] { ++ran; });
  handOver.Post([] { throw std::runtime_error("handler failed"); });
  handOver.Post([&] { ++ran; });
  handOver.Deliver([&](const std::exception&) { ++reported; });
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(reported, 1);
}

// The real network objects: loads answered on the network's thread, events
// handled on the main thread at the frame's advance.
TEST(EventHandOver, TheMainNetworksLoadEventsReachTheirHandlersOnTheMainThread) {
  AdSimulation::Reset();
  const std::thread::id main = std::this_thread::get_id();
  AdScript::For("main.interstitial").latency = 0.1f;
  std::vector<std::string> events;
  bool onMain = true;
  std::vector<std::unique_ptr<MainAds::Interstitial>> ads;
  for (int i = 0; i < 50; ++i) {
    auto ad = std::make_unique<MainAds::Interstitial>("test-" + std::to_string(i));
    ad->loaded += [&, i](MainAds::AdObject&, const MainAds::AdEventArgs&) {
      onMain = onMain && std::this_thread::get_id() == main;
      events.push_back("loaded " + std::to_string(i));
    };
    ad->failedToLoad += [&, i](MainAds::AdObject&, const MainAds::AdEventArgs& a) {
      events.push_back("failed " + std::to_string(i) + " " + a.Message);
    };
    ads.push_back(std::move(ad));
  }
  // The first half answers with ads, the second half (asked later) fails.
  for (int i = 0; i < 25; ++i) ads[static_cast<size_t>(i)]->LoadAd(MainAds::Request{});
  AdSimulation::Advance(0.05);
  for (int i = 25; i < 50; ++i) ads[static_cast<size_t>(i)]->LoadAd(MainAds::Request{});
  EXPECT_TRUE(events.empty());
  AdSimulation::Advance(0.06);
  EXPECT_EQ(events.size(), 25u);
  AdScript::Pin("main.interstitial", AdFill::Fail, "Network error");
  AdSimulation::Advance(0.1);
  ASSERT_EQ(events.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(events[static_cast<size_t>(i)], (i < 25 ? "loaded " : "failed ") + std::to_string(i) +
                                                  (i < 25 ? "" : " Network error"));
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(ads[3]->IsLoaded());
  EXPECT_FALSE(ads[30]->IsLoaded());
  ads.clear();
  AdSimulation::Reset();
}

TEST(EventHandOver, EventsOfADestroyedAdAreDropped) {
  AdSimulation::Reset();
  int heard = 0;
  {
    auto ad = std::make_unique<MainAds::Interstitial>("test");
    ad->loaded += [&](MainAds::AdObject&, const MainAds::AdEventArgs&) { ++heard; };
    ad->LoadAd(MainAds::Request{});
    AdSimulation::Advance(2.0);
    ASSERT_EQ(heard, 1);
    ad->LoadAd(MainAds::Request{});
    // The answer is raised, then the ad goes before the main thread takes it.
    AdSimulation::MainNetworkThread().WaitIdle();
  }
  AdSimulation::Advance(2.0);
  EXPECT_EQ(heard, 1);
  AdSimulation::Reset();
}
}  // namespace
