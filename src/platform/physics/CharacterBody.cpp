#include "platform/physics/CharacterBody.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

int CharacterBody::Move(const Vector3& delta) { return PhysicsWorld::Instance().MoveCharacter(*this, delta); }

bool CharacterBody::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime;
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ - PhysicsWorld::Instance().gravity().y * dt;
  // Pressed to the ground while on it, so going down a slope keeps contact.
  float down = grounded_ ? 0.01f : fallSpeed_ * dt;
  Move(Vector3(speed.x * dt, -down, speed.z * dt));
  return grounded_;
}

ShapeDesc CharacterBody::Describe(const Vector3& scale) const {
  return ScaledCapsule(radius, height, 1, center, scale);
}

void RegisterCharacterBody() {
  ClassRegistry::Register<CharacterBody>("CharacterBody", [](ClassBuilder<CharacterBody>& c) {
    DescribeColliderFields(c);
    c.Field("radius", &CharacterBody::radius);
    c.Field("height", &CharacterBody::height);
    c.Field("stepOffset", &CharacterBody::stepOffset);
    c.Field("slopeLimit", &CharacterBody::slopeLimit);
    c.Field("skinWidth", &CharacterBody::skinWidth);
    c.Field("cornerRounding", &CharacterBody::cornerRounding);
  });
}
