/*
 * Passes each call on to the single PhysicsWorld instance and keeps no state itself.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  return PhysicsWorld::Instance().Raycast(ray, hit, maxDistance, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) {
  float len = glm::length(direction);
  // A zero direction cannot be normalised, so it counts as a miss and leaves hit untouched.
  if (len <= 0) return false;
  // Direction (0, 0, 2) goes on as (0, 0, 1); hitTriggers stays false.
  return Raycast(Ray{origin, direction / len}, hit, maxDistance);
}

uint64_t Physics::LayoutVersion() { return PhysicsWorld::Instance().layoutVersion(); }

Vector3 Physics::Gravity() { return PhysicsWorld::Instance().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Instance().SetGravity(g); }
