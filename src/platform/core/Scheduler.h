#pragma once
// Delayed and repeating calls by method name, in game time.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class Behaviour;

class Scheduler {
 public:
  void Add(Behaviour* target, const std::string& method, float delay, float interval, bool repeating);
  // Cancels the target's calls, all of them or those of one method.
  void Cancel(const Behaviour* target, const std::string* method);
  bool Pending(const Behaviour* target, const std::string* method) const;
  // Runs every call that is due at the current game time, earliest first,
  // ties in the order they were asked for.
  void RunDue();
  // Drops calls whose target is gone.
  void Sweep();
  void Clear() { calls_.clear(); }
  size_t size() const { return calls_.size(); }

 private:
  struct Call {
    std::shared_ptr<ObjectHandle> target;
    std::string method;
    double due;
    float interval;
    bool repeating;
    unsigned long long seq;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  unsigned long long nextSeq_ = 0;
};
