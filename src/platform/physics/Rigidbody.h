#pragma once
// Makes its object a moving body: the colliders on the same object become
// its solid, the world simulates it at every physics step and writes its
// position and rotation back to the transform. Setting the transform from code
// teleports the body (keeping its velocity). A kinematic body is not pushed by
// anything: it follows its transform and pushes dynamic bodies aside; the
// switch may be thrown at any time.
//
// Forces, impulses and velocity changes take effect at the next physics step.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsSetting.h"

struct BodyProxy;

enum class ForceMode {
  Force,           // newtons over one physics step
  Acceleration,    // metres per second squared over one step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  PhysicsSetting<Rigidbody, float> mass{this, 1.0f};
  PhysicsSetting<Rigidbody, float> drag{this, 0.0f};  // per second: 1 takes off about two thirds of the speed each second
  PhysicsSetting<Rigidbody, float> angularDrag{this, 0.05f};
  PhysicsSetting<Rigidbody, bool> useGravity{this, true};
  PhysicsSetting<Rigidbody, bool> isKinematic{this, false};
  PhysicsSetting<Rigidbody, bool> freezeRotation{this, false};

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A push at a world point also turns the body about its origin.
  void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // A body at rest long enough goes to sleep: it costs nothing until
  // something hits it, pushes it, code moves it (or a parent) or changes one
  // of its settings.
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  // A setting, a force or a velocity changed: the world looks at the body at
  // its next sync, asleep or not.
  void SettingChanged();

 private:
  friend class PhysicsEngine;
  Vector3 ToImpulse(const Vector3& amount, ForceMode mode) const;
  BodyProxy* proxy_ = nullptr;  // what stands for it in the world while signed in

  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
  Vector3 linearImpulse_{0, 0, 0};   // waiting for the next step
  Vector3 angularImpulse_{0, 0, 0};
};
