#include "platform/core/KindIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void KindIndex::Add(Component* c) {
  buckets_[&typeid(*c)].items.push_back(c);
  ++version_;
}

void KindIndex::Purge() {
  if (!stale_) return;
  for (auto& [type, bucket] : buckets_) std::erase_if(bucket.items, Gone);
  stale_ = false;
  ++version_;
}

void KindIndex::Clear() {
  buckets_.clear();
  queries_.clear();
  stale_ = false;
  ++version_;
}

bool KindIndex::Gone(const Component* c) { return c->handle()->object == nullptr; }

void KindIndex::Order(std::vector<Component*>& found) {
  // Objects in the order they were made (a scene file's order), each
  // object's components in their own order.
  auto slot = [](const Component* c) {
    const auto& all = c->gameObject().components();
    size_t i = 0;
    while (i < all.size() && all[i].get() != c) ++i;
    return i;
  };
  std::sort(found.begin(), found.end(), [&](const Component* a, const Component* b) {
    uint64_t ga = a->gameObject().instanceId(), gb = b->gameObject().instanceId();
    return ga != gb ? ga < gb : slot(a) < slot(b);
  });
  // Kept objects come after the loaded scene's, as a walk of the scenes finds them.
  const Scene* kept = &Runtime::Get().persistentScene();
  std::stable_partition(found.begin(), found.end(), [kept](const Component* c) { return c->gameObject().scene() != kept; });
}
