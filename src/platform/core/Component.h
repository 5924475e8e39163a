#pragma once
// A part attached to a scene object. Behaviours (Behaviour.h) add the steps.
#include <string>

#include "platform/core/Object.h"

class GameObject;
class Transform;
struct ClassDesc;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;
  // The registered class of this component ("UIManage"), or nullptr.
  const ClassDesc* classDesc() const;
  std::string className() const;

  template <class T>
  T* GetComponent() const;

  // True for components that the frame loop drives (behaviours).
  virtual bool IsBehaviour() const { return false; }

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};
