#pragma once
// The thread of its own on which the main ad network works: it finishes the
// loads and shows it is handed, one job at a time in the order given, and
// raises their events into an EventHandOver for the main thread.
// Where the platform has no threads (the web build, which runs without shared
// memory) the jobs wait in order and run on the caller at WaitIdle: the main
// thread is handed the same events, in the same order, in the same frame.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ads/EventHandOver.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define BH_NO_THREADS 1
#endif

class AdNetworkThread {
 public:
  using Job = std::function<void(EventHandOver& raise)>;

  explicit AdNetworkThread(EventHandOver& out);
  ~AdNetworkThread();  // finishes the jobs given, then stops
  AdNetworkThread(const AdNetworkThread&) = delete;
  AdNetworkThread& operator=(const AdNetworkThread&) = delete;

  void Submit(Job job);
  // Waits until every job submitted so far has run, so a frame hands over
  // all that the network has raised by then (runs stay repeatable).
  void WaitIdle();
  std::thread::id id() const;

 private:
  void Loop();
  void RunWaitingJobs();  // without threads: on the caller

  EventHandOver& out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
#ifndef BH_NO_THREADS
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above exists
#endif
};
