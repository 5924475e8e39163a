#include "platform/ads/EventHandOver.h"

#include <utility>

void EventHandOver::Post(Event e) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(e));
}

size_t EventHandOver::Deliver(const ErrorReport& onError) {
  std::deque<Event> arrived;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    arrived.swap(events_);
  }
  for (Event& e : arrived) {
    try {
      e();
    } catch (const std::exception& ex) {
      if (onError) onError(ex);
    }
  }
  return arrived.size();
}

size_t EventHandOver::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_.size();
}

void EventHandOver::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}
