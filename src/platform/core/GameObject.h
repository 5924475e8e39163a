#pragma once
// An object of the scene: name, tag, own active flag, transform and
// components. Objects are owned by their scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  std::string id;  // the scene file's id, for references by id

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // "/House/Kitchen/Stove"
  std::string path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g;
         g = g->transform_->parent() ? &g->transform_->parent()->gameObject() : nullptr)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AddComponentOwned(std::move(owned));
    return raw;
  }
  Component* AddComponentOwned(std::unique_ptr<Component> c);
  // Rises with every component added to any object: while it stands, an
  // object that had no T still has none (KeptComponent.h).
  static uint64_t componentsAdded() { return componentsAdded_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runtime internals: hierarchy and activation bookkeeping.
  void SetScene(Scene* s);
  void DetachFromParent();
  void AttachAsRoot();
  // Fires the enable and disable steps for every object below this one whose
  // active-in-hierarchy state changed since it was last looked at.
  void RefreshActivation();
  bool live() const { return live_; }
  void SetLive(bool v) { live_ = v; }
  bool wasActive() const { return wasActive_; }
  // Removes a component from the object (used by Destroy).
  std::unique_ptr<Component> ReleaseComponent(Component* c);

 private:
  void ApplyActivation(bool nowActive);
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool wasActive_ = false;  // active in hierarchy when last refreshed
  bool live_ = false;       // loaded and past its creation steps
  static inline uint64_t componentsAdded_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
