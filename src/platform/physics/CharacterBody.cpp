/*
 * Moves the body by handing each step to the physics world, which updates grounded_; SimpleMove
 * reads that flag on its next call to choose between pressing down and falling. Registration also
 * attaches a check of the body's sizes.
 */
#include "platform/physics/CharacterBody.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

int CharacterBody::Move(const Vector3& delta) { return PhysicsWorld::Instance().MoveCharacter(*this, delta); }

bool CharacterBody::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime;
  // Counted positive downward, so a negative gravity.y adds to it: at -10 and dt 0.02 a fall gains
  // 0.2 per call, until a call that starts grounded resets it.
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ - PhysicsWorld::Instance().gravity().y * dt;
  // Pressed to the ground while on it, so going down a slope keeps contact.
  float down = grounded_ ? 0.01f : fallSpeed_ * dt;
  Move(Vector3(speed.x * dt, -down, speed.z * dt));
  // Move may have changed grounded_, so this can differ from the value tested above.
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
    // A body that cannot stand is found before play, where it would only
    // leave her stuck or falling through the floor.
    c.Check([](CharacterBody& b, const ContentReport& report) {
      // The comparisons here are negated so that NaN, which fails them all, is reported too.
      if (!(b.radius > 0)) report("/radius", "the body's radius " + std::to_string(b.radius) + " is not above 0");
      // The second test catches what passes the first when the radius is not positive, such as 0
      // for both.
      if (!(b.height >= 2 * b.radius) || !(b.height > 0))
        report("/height", "the body's height " + std::to_string(b.height) +
                              " is less than its width (twice the radius): it is no capsule that can stand and walk");
      if (!(b.stepOffset >= 0) || !(b.stepOffset < b.height))
        report("/stepOffset", "the body's step " + std::to_string(b.stepOffset) +
                                  " must be at least 0 and lower than its height");
      if (!(b.slopeLimit > 0 && b.slopeLimit <= 90))
        report("/slopeLimit", "the body's slope limit " + std::to_string(b.slopeLimit) + " is not within 0 to 90 degrees");
    });
  });
}
