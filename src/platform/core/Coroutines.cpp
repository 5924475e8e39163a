/*
 * Keeps the running routines in one list and resumes those whose wait is over. Start runs a new
 * routine at once and RunDue continues the due ones, both through Resume, which counts its nesting
 * in resuming_. Stopping only marks an entry; Sweep later destroys the marked frames, and not
 * while the count is above zero, because destroying a coroutine that is still running is
 * undefined.
 */
#include "platform/core/Coroutines.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

Coroutines::~Coroutines() { Clear(); }

void Coroutines::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  entries_.push_back({owner->handle(), h, false});
  // Resume by index: the routine may start others and grow the vector.
  size_t index = entries_.size() - 1;
  Entry copy = entries_[index];
  Resume(copy);
  // The outcome is on the copy, so it goes back to the entry with the same handle. A finished
  // routine counts as stopped too, which lets Sweep free its frame.
  if (copy.stopped || copy.handle.done())
    for (Entry& e : entries_)
      if (e.handle == h) e.stopped = true;
  if (resuming_ == 0) Sweep();
}

void Coroutines::Resume(Entry& e) {
  auto* owner = static_cast<Behaviour*>(e.owner->object);
  ++resuming_;
  Runtime::Get().RunStep(owner, "coroutine", [&] {
    e.handle.resume();
    if (e.handle.promise().error) {
      // Taken out and marked stopped before the rethrow, as nothing after it in this lambda runs.
      auto err = e.handle.promise().error;
      e.handle.promise().error = nullptr;
      e.stopped = true;
      std::rethrow_exception(err);
    }
  });
  --resuming_;
}

void Coroutines::RunDue() {
  size_t count = entries_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry e = entries_[i];
    if (e.stopped || e.handle.done()) continue;
    auto* owner = static_cast<Behaviour*>(e.owner->object);
    // An inactive owner ends the routine for good; activating it again does not continue it.
    if (!owner || owner->dead || !owner->gameObject().activeInHierarchy()) {
      entries_[i].stopped = true;
      continue;
    }
    auto& p = e.handle.promise();
    // A routine suspended in frame 10 is not ready before frame 11, even after a wait of zero
    // seconds. The 1e-9 accepts a time that rounding left just under resumeAt.
    bool ready = Time::frameCount > p.suspendFrame &&
                 (p.wait != Routine::promise_type::Wait::Seconds || Time::time + 1e-9 >= p.resumeAt);
    if (!ready) continue;
    Resume(e);
    if (e.stopped || e.handle.done()) entries_[i].stopped = true;
  }
  Sweep();
}

void Coroutines::StopOwnedBy(const Behaviour* owner) {
  for (Entry& e : entries_)
    if (e.owner->object == owner) e.stopped = true;
  if (resuming_ == 0) Sweep();
}

void Coroutines::Sweep() {
  if (resuming_ > 0) return;
  for (Entry& e : entries_)
    if (e.stopped && e.handle) {
      e.handle.destroy();
      // The empty handle is what the erase below looks for.
      e.handle = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

void Coroutines::Clear() {
  for (Entry& e : entries_) e.stopped = true;
  resuming_ = 0;
  Sweep();
}

size_t Coroutines::running() const {
  size_t n = 0;
  for (const Entry& e : entries_)
    if (!e.stopped) ++n;
  return n;
}
