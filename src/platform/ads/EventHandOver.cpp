#include "platform/ads/EventHandOver.h"

#include <iterator>
#include <utility>
#include <vector>

void EventHandOver::Post(Event e) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(e));
}

size_t EventHandOver::Deliver(const ErrorReport& onError) {
  // Taken into a vector: in the usual frame nothing arrived, and an empty
  // vector, unlike a queue, costs no allocation.
  std::vector<Event> arrived;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    arrived.assign(std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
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
