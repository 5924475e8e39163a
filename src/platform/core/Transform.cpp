/*
 * Stores each pose relative to its parent and works out world values by recursing up the parent
 * chain, with nothing cached. World setters convert back to local values, check them with Finite,
 * then call Touch to record the change. Watch counts kept along the chain tell Touch whether to
 * list it, and TakeChanged drains that shared list. SetParent has to carry the counts, scene
 * ownership and pose across together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
void Collect(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* c : g.transform().children()) Collect(c->gameObject(), out);
}

// An object put under a parent of another scene (a kept object, say) now
// belongs to that scene, so it lives and dies with its new parent.
void MoveToScene(GameObject& g, Scene* to) {
  Scene* from = g.scene();
  if (!from || !to || from == to) return;
  std::vector<GameObject*> tree;
  Collect(g, tree);
  std::unique_ptr<GameObject> root = from->Release(&g);
  if (!root) return;
  std::vector<std::unique_ptr<GameObject>> rest;
  // Starts at 1 because tree[0] is g itself, already released above.
  for (size_t i = 1; i < tree.size(); ++i)
    if (auto o = from->Release(tree[i])) rest.push_back(std::move(o));
  to->Adopt(std::move(root), std::move(rest));
  to->RemoveRoot(&g);  // it hangs under its parent, not at the root
}
}  // namespace

// Hands back its own argument, often a temporary, so the result must be used within the same
// statement. Throwing before the caller's assignment is what keeps the old value.
const Vector3& Transform::Finite(const Vector3& v, const char* field) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw ContentError(field, "not a finite value " + Math::ToString(v) + "; the object keeps its last one");
  return v;
}

const Quaternion& Transform::Finite(const Quaternion& q, const char* field) {
  if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
    throw ContentError(field, "not a finite rotation; the object keeps its last one");
  return q;
}

Transform::~Transform() {
  // changed_ holds plain pointers, so a listed transform must leave it before it dies. A list
  // already taken is not covered.
  if (listed_) std::erase(changed_, this);
}

// Watches nest: two on a child add 2 to its own count and to that of each ancestor, and each needs
// its own Unwatch.
void Transform::Watch() {
  ++watches_;
  ++watchedBelow_;
  AddToAncestors(1);
}

void Transform::Unwatch() {
  if (watches_ <= 0) return;
  --watches_;
  --watchedBelow_;
  AddToAncestors(-1);
}

void Transform::AddToAncestors(int watches) {
  if (watches == 0) return;
  for (Transform* a = parent_; a; a = a->parent_) a->watchedBelow_ += watches;
}

void Transform::List() {
  listed_ = true;
  changed_.push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
  out.clear();
  // The swap also passes out's old buffer back for reuse. Clearing the flags afterwards lets the
  // next Touch list a transform again.
  out.swap(changed_);
  for (Transform* t : out) t->listed_ = false;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
void Transform::SetPosition(const Vector3& p) {
  localPosition_ = Finite(parent_ ? parent_->InverseTransformPoint(p) : p, "position");
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  localRotation_ = Finite(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n, "rotation");
  Touch();
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a parent with uneven scale
// when this object is turned.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, from the root down: subtract position, turn back, divide by
// scale. An axis scaled to 0 yields 0 instead of infinity or NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
  // delta is turned but not scaled, so its length is in world units.
  if (space == Space::Self)
    SetPosition(position() + rotation() * delta);
  else
    SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Math::Euler(euler);
  // Multiplying on the right turns about the object's own axes; the world case multiplies on the
  // left.
  if (space == Space::Self) {
    localRotation_ = Finite(glm::normalize(localRotation_ * q), "rotation");
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = Math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = Finite(glm::normalize(localRotation_ * q), "rotation");
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // A target this close gives no usable direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(Math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Runs before anything changes, and starts at newParent itself so that parenting an object to
  // itself is caught too.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) throw ContentError("parent", "an object cannot become its own descendant");
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  gameObject().DetachFromParent();
  parent_ = newParent;
  // Needs the new parent_ in place, as it walks up from there, adding the whole subtree's count.
  AddToAncestors(watchedBelow_);
  if (newParent) {
    newParent->children_.push_back(this);
    MoveToScene(gameObject(), newParent->gameObject().scene());
  } else {
    gameObject().AttachAsRoot();
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // Keep the world size too (exact for scales along the axes).
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1, 1, 1);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  // localScale_ was written without a setter, and with worldPositionStays false no setter ran at
  // all.
  Touch();
  gameObject().RefreshActivation();
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw ContentError("child " + std::to_string(index),
                       "object " + gameObject().path() + " has " + std::to_string(childCount()) +
                           " children, asked for child " + std::to_string(index));
  return *children_[static_cast<size_t>(index)];
}

// "A/B" takes the first child named A, then looks for B below it; if that A has no B, a later A is
// not tried.
Transform* Transform::Find(const std::string& relativePath) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= relativePath.size()) {
    size_t slash = relativePath.find('/', start);
    // A view of the name, not a copy: animation looks parts up every frame.
    const std::string_view part =
        std::string_view(relativePath).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}
