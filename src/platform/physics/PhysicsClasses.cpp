#include "platform/physics/PhysicsClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterCollider();
void RegisterBoxCollider();
void RegisterCapsuleCollider();
void RegisterCharacterBody();
void RegisterMeshCollider();
void RegisterRigidbody();
void RegisterSphereCollider();

void RegisterPhysicsClasses() {
  RegisterCollider();
  RegisterBoxCollider();
  RegisterCapsuleCollider();
  RegisterCharacterBody();
  RegisterMeshCollider();
  RegisterRigidbody();
  RegisterSphereCollider();
}
