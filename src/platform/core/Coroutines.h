#pragma once
// The timed sequences that are running, each owned by a behaviour.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Behaviour;

class Coroutines {
 public:
  ~Coroutines();
  // Runs the routine up to its first wait.
  void Start(Behaviour* owner, Routine routine);
  // Resumes every routine whose wait is over; drops those whose owner is
  // gone or inactive.
  void RunDue();
  void StopOwnedBy(const Behaviour* owner);
  void Clear();
  size_t running() const;

 private:
  struct Entry {
    std::shared_ptr<ObjectHandle> owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  void Resume(Entry& e);
  void Sweep();
  std::vector<Entry> entries_;
  int resuming_ = 0;
};
