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
  // A repeating call with a short interval catches up within the frame; the
  // bound keeps a zero interval from spinning forever.
  for (int round = 0; round < 1000; ++round) {
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
      if (!calls_[i].cancelled && calls_[i].due <= Time::time + 1e-9) due.push_back(i);
    if (due.empty()) break;
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
      if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
      return calls_[a].seq < calls_[b].seq;
    });
    // Copy what each call needs: a call may add calls and grow the vector.
    struct Job {
      std::shared_ptr<ObjectHandle> target;
      std::string method;
      unsigned long long seq;
    };
    std::vector<Job> jobs;
    for (size_t i : due) {
      Call& c = calls_[i];
      jobs.push_back({c.target, c.method, c.seq});
      if (c.repeating && c.interval > 0)
        c.due += c.interval;
      else if (c.repeating)
        c.due = Time::time + 1e-6;  // zero interval: once a frame
      else
        c.cancelled = true;
    }
    for (Job& j : jobs) {
      auto* b = static_cast<Behaviour*>(j.target->object);
      if (!b || b->dead) continue;
      const ClassDesc* d = b->classDesc();
      const MethodDesc* m = d ? d->FindMethod(j.method) : nullptr;
      if (!m || !m->call) {
        Debug::LogError("Trying to Invoke method: " + b->className() + "." + j.method + " couldn't be called.");
        for (Call& c : calls_)
          if (c.seq == j.seq) c.cancelled = true;
        continue;
      }
      Runtime::Get().RunStep(b, j.method.c_str(), [&] { m->call(*b, 0); });
    }
    Sweep();
  }
}

void Scheduler::Sweep() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) {
                                auto* b = static_cast<Behaviour*>(c.target->object);
                                return c.cancelled || !b || b->dead;
                              }),
               calls_.end());
}
