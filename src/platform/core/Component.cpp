/*
 * Answers a component's questions through its owning game object, which must be set beforehand,
 * and through the registry, using the object's most derived type.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }
const ClassDesc* Component::classDesc() const { return ClassRegistry::Find(typeid(*this)); }
std::string Component::className() const {
  const ClassDesc* d = classDesc();
  // An unregistered class falls back to the compiler's own type name.
  return d ? d->name : std::string(typeid(*this).name());
}
