/*
 * Queues jobs and runs them in the order submitted, handing each the EventHandOver given at
 * construction. With threads, Loop takes the jobs and mutex_ guards jobs_, busy_ and stop_;
 * without them, the caller runs the queue in WaitIdle or the destructor.
 */
#include "platform/ads/AdNetworkThread.h"

#include <utility>

#ifdef BH_NO_THREADS

AdNetworkThread::AdNetworkThread(EventHandOver& out) : out_(out) {}

AdNetworkThread::~AdNetworkThread() { RunWaitingJobs(); }

void AdNetworkThread::Submit(Job job) { jobs_.push_back(std::move(job)); }

void AdNetworkThread::WaitIdle() { RunWaitingJobs(); }

std::thread::id AdNetworkThread::id() const { return std::this_thread::get_id(); }

void AdNetworkThread::RunWaitingJobs() {
  // A job may submit more; they run after it, as on the network's thread.
  while (!jobs_.empty()) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    job(out_);
  }
}

void AdNetworkThread::Loop() {}

#else

AdNetworkThread::AdNetworkThread(EventHandOver& out) : out_(out), thread_([this] { Loop(); }) {}

AdNetworkThread::~AdNetworkThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Returns only after the queue is empty, since Loop ignores stop_ while jobs remain.
  thread_.join();
}

void AdNetworkThread::Submit(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void AdNetworkThread::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: a job leaves it before running, and busy_ covers that time.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::thread::id AdNetworkThread::id() const { return thread_.get_id(); }

void AdNetworkThread::RunWaitingJobs() {}

void AdNetworkThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // The job runs unlocked, so it or another thread can call Submit meanwhile without blocking on
    // mutex_.
    lock.unlock();
    job(out_);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

#endif
