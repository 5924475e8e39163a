/*
 * Keeps a clock and a list of tasks due on it, and owns the main network's thread with its event
 * queue. Advance runs the due tasks before it waits for the thread, so jobs they submit are
 * finished and their events delivered in the same call.
 */
#include "platform/ads/AdSimulation.h"

#include <algorithm>
#include <vector>

#include "platform/ads/AdNetworkThread.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/EventHandOver.h"
#include "platform/ads/MainAds.h"
#include "platform/ads/SecondAds.h"
#include "platform/ads/VideoAds.h"

namespace {
struct Task {
  double due;
  unsigned long long seq;
  std::function<void()> run;
};

struct Clock {
  double now = 0;
  unsigned long long nextSeq = 0;
  std::vector<Task> tasks;
};
Clock& C() {
  static Clock c;
  return c;
}

// The hand-over must outlive the thread that posts into it.
struct MainNetwork {
  EventHandOver handOver;
  AdNetworkThread thread{handOver};
};
MainNetwork& Main() {
  static MainNetwork m;
  return m;
}

void RunDueTasks(const AdSimulation::ErrorReport& onError) {
  for (;;) {
    // Searched afresh each round because a task may add others. One added with zero delay is
    // already due and runs in this same loop, so a task that keeps re-adding itself that way would
    // never let it end.
    auto& tasks = C().tasks;
    auto due = std::min_element(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Ten steps of 0.1 add up to slightly less than 1.0; the tolerance still runs a task due at
    // 1.0.
    if (due == tasks.end() || due->due > C().now + 1e-9) return;
    // Taken out and erased before running: the task may grow the vector and invalidate the
    // iterator, and one that throws is not run again.
    std::function<void()> run = std::move(due->run);
    tasks.erase(due);
    try {
      run();
    } catch (const std::exception& e) {
      if (onError) onError(e);
    }
  }
}
}  // namespace

namespace AdSimulation {

void After(double seconds, std::function<void()> task) {
  C().tasks.push_back({C().now + std::max(0.0, seconds), C().nextSeq++, std::move(task)});
}

void Advance(double seconds, const ErrorReport& onError) {
  AdScreen::Advance(static_cast<float>(seconds));
  C().now += std::max(0.0, seconds);
  RunDueTasks(onError);
  Main().thread.WaitIdle();
  Main().handOver.Deliver(onError);
}

double Now() { return C().now; }

EventHandOver& HandOver() { return Main().handOver; }
AdNetworkThread& MainNetworkThread() { return Main().thread; }

void Reset(uint32_t seed) {
  // The thread must be idle before the queue is cleared, or a running job could still raise an
  // event into it.
  Main().thread.WaitIdle();
  Main().handOver.Clear();
  C().tasks.clear();
  C().now = 0;
  AdScript::Reset(seed);
  AdScreen::Reset();
  MainAds::Reset();
  SecondAds::Reset();
  VideoAds::Reset();
}

}  // namespace AdSimulation
