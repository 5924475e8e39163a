#pragma once
// Events that an ad network raises on a thread of its own wait here until
// the main thread takes them, in the order they arrived, and runs them: no
// game handler ever runs off the main thread. The lock is the network's
// side of the hand-over; the game itself takes none.
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

class EventHandOver {
 public:
  using Event = std::function<void()>;
  using ErrorReport = std::function<void(const std::exception&)>;

  // Any thread.
  void Post(Event e);
  // Main thread: runs the events that had arrived when it was called, oldest
  // first; events arriving meanwhile wait for the next call. An event that
  // throws is reported and the others still run. Returns how many ran.
  size_t Deliver(const ErrorReport& onError = {});
  size_t pending() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Event> events_;
};
