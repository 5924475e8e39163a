#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

void Scheduler::Add(Behaviour* target, const std::string& method, float delay, float interval, bool repeating) {
  if (!target || target->dead) return;
  calls_.push_back({target->handle(), method, Time::time + std::max(0.0f, delay), interval, repeating, nextSeq_++});
}

void Scheduler::Cancel(const Behaviour* target, const std::string* method) {
  for (Call& c : calls_)
    if (c.target->object == target && (!method || c.method == *method)) c.cancelled = true;
}

bool Scheduler::Pending(const Behaviour* target, const std::string* method) const {
  for (const Call& c : calls_)
    if (!c.cancelled && c.target->object == target && (!method || c.method == *method)) return true;
  return false;
}

void Scheduler::RunDue() {
  // One call at a time, the earliest due first, so a repeating call catching
  // up within a long frame interleaves with the others in game-time order.
  // The bound keeps a tiny interval from spinning for ever.
  const size_t limit = 1000 * std::max<size_t>(1, calls_.size());
  for (size_t run = 0; run < limit; ++run) {
    size_t best = calls_.size();
    for (size_t i = 0; i < calls_.size(); ++i) {
      const Call& c = calls_[i];
      if (c.cancelled || c.due > Time::time + 1e-9) continue;
      if (best == calls_.size() || c.due < calls_[best].due ||
          (c.due == calls_[best].due && c.seq < calls_[best].seq))
        best = i;
    }
    if (best == calls_.size()) break;
    // Copy what the call needs: it may add calls and grow the vector.
    Call& c = calls_[best];
    std::shared_ptr<ObjectHandle> target = c.target;
    std::string method = c.method;
    unsigned long long seq = c.seq;
    if (c.repeating && c.interval > 0)
      c.due += c.interval;
    else if (c.repeating)
      c.due = Time::time + 1e-6;  // zero interval: once a frame
    else
      c.cancelled = true;

    auto* b = static_cast<Behaviour*>(target->object);
    if (!b || b->dead) continue;
    const ClassDesc* d = b->classDesc();
    const MethodDesc* m = d ? d->FindMethod(method) : nullptr;
    if (!m || !m->call) {
      Debug::LogError("Trying to Invoke method: " + b->className() + "." + method + " couldn't be called.");
      for (Call& other : calls_)
        if (other.seq == seq) other.cancelled = true;
      continue;
    }
    Runtime::Get().RunStep(b, method.c_str(), [&] { m->call(*b, 0); });
  }
  Sweep();
}

void Scheduler::Sweep() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) {
                                auto* b = static_cast<Behaviour*>(c.target->object);
                                return c.cancelled || !b || b->dead;
                              }),
               calls_.end());
}
