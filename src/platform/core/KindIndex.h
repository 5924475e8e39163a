#pragma once
// The live components of the loaded scenes by kind, kept up to date as
// objects go live and are destroyed, so the lookups made every frame (the
// main camera, the lights and renderers to draw, objects of a kind) need not
// walk every object. Components are listed in creation order, the loaded
// scene's before the kept objects'.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class Component;

// The components of one kind, as T (valid until the scene next changes).
template <class T>
class KindView {
 public:
  explicit KindView(const std::vector<Component*>& items) : items_(items) {}
  struct Iterator {
    std::vector<Component*>::const_iterator at;
    T* operator*() const { return static_cast<T*>(*at); }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at != o.at; }
  };
  Iterator begin() const { return {items_.begin()}; }
  Iterator end() const { return {items_.end()}; }
  size_t size() const { return items_.size(); }

 private:
  const std::vector<Component*>& items_;
};

class KindIndex {
 public:
  void Add(Component* c);
  // Something was destroyed: its components leave at the next Purge, which
  // the runtime calls before their memory goes.
  void Changed() { ++version_; stale_ = true; }
  void Purge();
  void Clear();

  // Every live component that is a T (subclasses included).
  template <class T>
  KindView<T> Of() {
    Query& q = queries_[&typeid(T)];
    if (q.version != version_) {
      Rebuild(q, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      q.version = version_;
    }
    return KindView<T>(q.found);
  }

 private:
  struct Bucket {
    std::vector<Component*> items;  // one concrete class
  };
  struct Query {
    uint64_t version = ~0ull;
    std::vector<Component*> found;
    std::unordered_map<const std::type_info*, bool> matches;  // concrete class -> is a T
  };
  template <class F>
  void Rebuild(Query& q, F isA) {
    q.found.clear();
    for (auto& [type, bucket] : buckets_) {
      if (bucket.items.empty()) continue;
      auto m = q.matches.find(type);
      if (m == q.matches.end()) m = q.matches.emplace(type, isA(bucket.items.front())).first;
      if (!m->second) continue;
      for (Component* c : bucket.items)
        if (!Gone(c)) q.found.push_back(c);
    }
    Order(q.found);
  }
  static bool Gone(const Component* c);  // destroyed, its memory not yet freed
  static void Order(std::vector<Component*>& found);

  // By the class's type_info, a cheap key; were one class ever to show up
  // under two, it would take two buckets and still be found.
  std::unordered_map<const std::type_info*, Bucket> buckets_;
  std::unordered_map<const std::type_info*, Query> queries_;
  uint64_t version_ = 0;
  bool stale_ = false;
};
