/*
 * Holds what game code asks of a body until the physics world takes it up. Velocity setters store
 * the value and raise a flag, force calls add to a pending impulse, and both then queue the body's
 * proxy through SettingChanged. While there is no proxy the values are still stored, but nothing
 * is queued. Enabling and disabling sign the body in and out of PhysicsWorld.
 */
#include "platform/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsEngine.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::~Rigidbody() {
  if (proxy_) PhysicsEngine::Orphan(*proxy_);
}

void Rigidbody::SettingChanged() {
  if (proxy_) proxy_->engine->Queue(*proxy_);
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  velocitySet_ = true;
  SettingChanged();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  angularVelocitySet_ = true;
  SettingChanged();
}

// Brings the modes to one unit, an impulse, so that calls with different modes can be summed. With
// mass 2 and a step of 0.02, an amount of 10 becomes 0.2 as Force, 0.4 as Acceleration, 10 as
// Impulse and 20 as VelocityChange.
Vector3 Rigidbody::ToImpulse(const Vector3& amount, ForceMode mode) const {
  switch (mode) {
    case ForceMode::Force: return amount * Time::fixedDeltaTime;
    case ForceMode::Acceleration: return amount * (mass.get() * Time::fixedDeltaTime);
    case ForceMode::Impulse: return amount;
    case ForceMode::VelocityChange: return amount * mass.get();
  }
  return amount;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  linearImpulse_ += ToImpulse(force, mode);
  SettingChanged();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
  Vector3 j = ToImpulse(force, mode);
  linearImpulse_ += j;
  // The lever arm starts at the object's origin, so a push whose line passes through it adds no
  // turn.
  angularImpulse_ += glm::cross(point - transform().position(), j);
  SettingChanged();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  // Torque modes scale like forces; mass stands in for the inertia here.
  angularImpulse_ += ToImpulse(torque, mode);
  SettingChanged();
}

bool Rigidbody::IsSleeping() const { return PhysicsWorld::Instance().Sleeping(*this); }

void Rigidbody::OnEnable() { PhysicsWorld::Instance().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

void RegisterRigidbody() {
  ClassRegistry::Register<Rigidbody>("Rigidbody", [](ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass);
    c.Field("drag", &Rigidbody::drag);
    c.Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("useGravity", &Rigidbody::useGravity);
    c.Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("freezeRotation", &Rigidbody::freezeRotation);
  });
}
