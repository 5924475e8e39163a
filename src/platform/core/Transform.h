#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and
// the ordered list of its children.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class Space { Self, World };

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  // A non-finite value is a content error and the old one stays (Finite throws first).
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = Finite(p, "position");
    Touch();
  }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = Finite(glm::normalize(q), "rotation");
    Touch();
  }
  void SetLocalScale(const Vector3& s) {
    localScale_ = Finite(s, "scale");
    Touch();
  }
  Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = Finite(Math::Euler(e), "rotation");
    Touch();
  }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  // Turns the forward axis to `target`, with the world up as the up hint.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // Moves this object under `newParent` (nullptr: to the scene root).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index; a missing index is a content error.
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& relativePath) const;
  Transform* root();

  // Changes to the world pose: every setter (and a new parent) stamps the
  // transform with a new number from one rising count, so the largest stamp
  // along the parent chain grows exactly when the world pose may have changed.
  // Whoever mirrors the pose (physics) keeps the number it saw and skips the
  // work while it stands.
  uint64_t worldStamp() const {
    uint64_t s = stamp_;
    for (const Transform* a = parent_; a; a = a->parent_) s = a->stamp_ > s ? a->stamp_ : s;
    return s;
  }
  void Touch() {
    stamp_ = ++lastStamp_;
    if (watchedBelow_ && !listed_) List();
  }
  // The newest stamp of all: unchanged, no transform anywhere has changed.
  static uint64_t LastStamp() { return lastStamp_; }

  // Change lists, so a mirror of the scene (physics) looks only at what moved.
  // A transform is watched while something mirrors its pose; a change to it or
  // to any transform above it (setter, new parent) puts that changed transform
  // once on the list, which the watcher takes and empties. Transforms that
  // nothing watches, on or below them, cost one test per change.
  void Watch();
  void Unwatch();
  bool watched() const { return watches_ > 0; }
  // Watched transforms on or below this one.
  int watchedBelow() const { return watchedBelow_; }
  // Hands over the transforms changed since the last call (each once) and
  // starts a new list.
  static void TakeChanged(std::vector<Transform*>& out);
  ~Transform() override;

 private:
  // A value that is not finite (from extreme content, say) is a content
  // error naming the field; the transform keeps its last finite value.
  static const Vector3& Finite(const Vector3& v, const char* field);
  static const Quaternion& Finite(const Quaternion& q, const char* field);
  friend class GameObject;
  friend class Scene;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t stamp_ = 0;
  static inline uint64_t lastStamp_ = 0;
  void List();
  void AddToAncestors(int watches);  // parent chain's watchedBelow_ += watches
  int watches_ = 0;
  int watchedBelow_ = 0;
  bool listed_ = false;
  static inline std::vector<Transform*> changed_;
};
