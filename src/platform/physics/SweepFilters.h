#pragma once
// Which collision objects a character sweep, contact test or ray may meet.
#include "platform/physics/PhysicsEngine.h"

// The collider or body a collision object stands for, and its object.
inline GameObject* OwnerObject(const btCollisionObject* o) {
  if (o->getUserIndex() == kColliderProxy)
    if (Collider* c = static_cast<const ColliderProxy*>(o->getUserPointer())->ref.get()) return &c->gameObject();
  if (o->getUserIndex() == kBodyProxy) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;  // a body without colliders meets nothing
    if (Rigidbody* r = b->ref.get()) return &r->gameObject();
  }
  return nullptr;
}

inline bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Solid things other than the moving character itself and its own object.
inline bool BlocksCharacter(const btCollisionObject* o, const btCollisionObject* self, const GameObject* selfObject) {
  if (o == self || IsTriggerObject(o)) return false;
  GameObject* g = OwnerObject(o);
  return g && g != selfObject;
}
