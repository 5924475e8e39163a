/*
 * Keeps behaviours sorted by execution order, then by sequence, so a binary search finds a
 * behaviour's slot. Both keys must stay the same while it is listed, or the search misses it.
 * Removal only empties the slot, because a running pass walks the same vector by index.
 */
#include "platform/core/StepList.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

size_t StepList::Find(int order, unsigned long long sequence) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{order, sequence, nullptr},
                             [](const Entry& x, const Entry& y) {
                               return x.order != y.order ? x.order < y.order : x.sequence < y.sequence;
                             });
  return static_cast<size_t>(it - entries_.begin());
}

void StepList::Insert(Behaviour* b) {
  size_t i = Find(b->executionOrder, b->sequence);
  if (i < entries_.size() && entries_[i].sequence == b->sequence && entries_[i].order == b->executionOrder) {
    // A slot emptied but not yet compacted is refilled in place.
    if (!entries_[i].b) {
      entries_[i].b = b;
      --holes_;
    }
    return;
  }
  entries_.insert(entries_.begin() + static_cast<long>(i), Entry{b->executionOrder, b->sequence, b});
  // Keep the pass on the entry it was visiting.
  if (cursor_ != kNoPass && i <= cursor_) ++cursor_;
}

void StepList::Remove(Behaviour* b) {
  size_t i = Find(b->executionOrder, b->sequence);
  if (i < entries_.size() && entries_[i].b == b) {
    entries_[i].b = nullptr;
    ++holes_;
    Compact();
  }
}

bool StepList::Contains(const Behaviour* b) const {
  size_t i = Find(b->executionOrder, b->sequence);
  return i < entries_.size() && entries_[i].b == b;
}

void StepList::Clear() {
  entries_.clear();
  holes_ = 0;
}

// With 16 entries, 7 holes stay (28 < 32) and the eighth triggers the sweep. During a pass nothing
// is erased, as that would shift entries under cursor_; ForEach compacts when it ends.
void StepList::Compact() {
  // Now and then, not at every removal, so taking many out stays cheap.
  if (cursor_ != kNoPass || holes_ * 4 < entries_.size() + 16) return;
  std::erase_if(entries_, [](const Entry& e) { return e.b == nullptr; });
  holes_ = 0;
}
