#pragma once
// The first component of a kind on an object, as GetComponent gives it, for
// code that asks for it every frame: the search runs again only when the
// object asked about is another one, when the component found has been
// destroyed, or (when there was none) once a component has been added
// anywhere. Components are only ever appended to an object, so the one found
// stays the first of its kind for as long as it lives.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

template <class T>
class KeptComponent {
 public:
  T* Of(const GameObject& g) {
    if (T* t = found_.get(); t && &t->gameObject() == &g) return t;
    if (none_ && objectId_ == g.instanceId() && added_ == GameObject::componentsAdded()) return nullptr;
    T* t = g.GetComponent<T>();
    found_.Set(t);
    none_ = t == nullptr;
    objectId_ = g.instanceId();
    added_ = GameObject::componentsAdded();
    return t;
  }

 private:
  Ref<T> found_;
  bool none_ = false;  // the last search, on object objectId_, found nothing
  uint64_t objectId_ = 0;
  uint64_t added_ = 0;
};
