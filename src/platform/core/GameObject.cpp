/*
 * Builds an object around its transform and keeps its components, scene links and activation in
 * step with the runtime. SetActive leads to RefreshActivation, which compares the present state
 * with wasActive_, lets ApplyActivation run the steps where it changed, and goes on to the
 * children. Objects that are not live run no steps.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  // This pointer outlives the move into components_: ownership moves, the transform itself stays
  // where it is.
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // The walk starts at this object, so its own flag counts, and one inactive ancestor is enough to
  // make it inactive.
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActivation();
}

std::string GameObject::path() const {
  std::string p;
  // Built from the leaf up, each ancestor going in front: "/Stove", then "/Kitchen/Stove", then
  // "/House/Kitchen/Stove".
  for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name + p;
  return p;
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ++componentsAdded_;
  // Error lines name a reference the scene left out as well as one it set.
  if (const ClassDesc* d = raw->classDesc())
    for (const FieldDesc& f : d->fields)
      if (f.nameField) f.nameField(raw);
  // Behaviours join the frame loop when their object goes live (a scene that
  // is only built, as by the content check, never runs); one added to a live
  // object goes through its creation step now.
  if (live_) Runtime::Get().kinds().Add(raw);
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && live_) {
    Runtime::Get().RegisterBehaviour(b);
    // On an inactive object the behaviour is only registered; ApplyActivation activates it once
    // the object turns active.
    if (activeInHierarchy()) Runtime::Get().Activate(b);
  }
  return raw;
}

// Ownership passes to the caller, and the component's gameObject_ still points here. Gives nullptr
// if the component is not on this object.
std::unique_ptr<Component> GameObject::ReleaseComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> out = std::move(*it);
  components_.erase(it);
  return out;
}

void GameObject::SetScene(Scene* s) {
  scene_ = s;
  for (Transform* c : transform_->children()) c->gameObject().SetScene(s);
}

void GameObject::DetachFromParent() {
  Transform* p = transform_->parent_;
  if (p) {
    auto& ch = p->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), transform_), ch.end());
    // Done while parent_ is still set, since that link is the way up to the ancestors.
    transform_->AddToAncestors(-transform_->watchedBelow_);
    transform_->parent_ = nullptr;
    transform_->Touch();
  } else if (scene_) {
    scene_->RemoveRoot(this);
  }
}

void GameObject::AttachAsRoot() {
  if (scene_) scene_->AddRoot(this);
}

void GameObject::RefreshActivation() {
  if (!live_) return;
  bool now = activeInHierarchy();
  if (now != wasActive_) ApplyActivation(now);
  // The children are visited even if this object's state did not change. The list is copied
  // because the steps run on the way may change it.
  for (Transform* c : std::vector<Transform*>(transform_->children()))
    c->gameObject().RefreshActivation();
}

void GameObject::ApplyActivation(bool nowActive) {
  // Set before the steps run: if an enable step turns the object off, the nested RefreshActivation
  // finds true here and false now, and so runs the disable steps.
  wasActive_ = nowActive;
  Runtime& rt = Runtime::Get();
  // Copy: a step may add components.
  std::vector<Behaviour*> behaviours;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
  for (Behaviour* b : behaviours) {
    if (nowActive)
      rt.Activate(b);
    else
      rt.Deactivate(b);
  }
}
