#pragma once
// The behaviours one step of the frame visits, in execution order, kept up to
// date as behaviours are enabled, disabled and destroyed instead of copied at
// every pass. A pass tolerates changes made by the steps it runs: one taken
// out is skipped, one put back behind the pass waits for the next pass, and
// one created during the pass waits too (as a copy taken at its start would).
#include <cstddef>
#include <vector>

class Behaviour;

class StepList {
 public:
  void Insert(Behaviour* b);
  void Remove(Behaviour* b);
  void Clear();
  bool Contains(const Behaviour* b) const;
  size_t size() const { return entries_.size() - holes_; }

  // Calls f for each behaviour in order; behaviours created after the pass
  // began (sequence at or above `firstNew`) are left for the next one.
  template <class F>
  void ForEach(unsigned long long firstNew, F&& f) {
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      Entry e = entries_[cursor_];
      if (e.b && e.sequence < firstNew) f(e.b);
    }
    cursor_ = kNoPass;
    Compact();
  }

 private:
  struct Entry {
    int order;
    unsigned long long sequence;
    Behaviour* b;  // null once taken out; the slot keeps its place until compacted
  };
  static constexpr size_t kNoPass = static_cast<size_t>(-1);
  size_t Find(int order, unsigned long long sequence) const;
  void Compact();

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  size_t cursor_ = kNoPass;  // the entry being visited while a pass runs
};
