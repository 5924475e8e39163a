#pragma once
// Base of every solid or trigger volume. A collider follows its object's
// world position, rotation and scale at every physics step. Without a
// Rigidbody on the same object it is static scenery that code may still move
// (the world notices and moves it too). Only colliders of active objects that
// are enabled take part. The shape's fields (size, radius, center ...) are
// read when the collider joins the world and again whenever its object's
// transform (or a parent's) changes, not at every step.
//
// Trigger volumes report entry and exit (OnTriggerEnter / OnTriggerExit) when
// the other side is a body: a Rigidbody, a CharacterBody, or a collider on an
// object with one. Scenery against scenery reports nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Math.h"
#include "platform/physics/EnabledField.h"
#include "platform/physics/PhysicsSetting.h"
#include "platform/physics/ShapeDesc.h"

struct ColliderProxy;

class Collider : public Behaviour {
 public:
  Collider() = default;
  ~Collider() override;

  PhysicsSetting<Collider, bool> isTrigger{this, false};
  Vector3 center{0, 0, 0};  // in the object's own frame
  EnabledField enabledField{this};

  // The solid for the given world scale of the object.
  virtual ShapeDesc Describe(const Vector3& scale) const = 0;
  // Character bodies are moved by sweeps and never by the solver.
  virtual bool IsCharacter() const { return false; }

  void OnEnable() override;
  void OnDisable() override;
  // The world looks at the collider again at its next sync.
  void SettingChanged();

 private:
  friend class PhysicsEngine;
  ColliderProxy* proxy_ = nullptr;  // what stands for it in the world while signed in
};

// Registers the fields every collider shares; subclasses call it first.
template <class T>
void DescribeColliderFields(ClassBuilder<T>& c) {
  // Explicit field types: the members belong to the base class.
  c.template Field<PhysicsSetting<Collider, bool>>("isTrigger", &T::isTrigger);
  c.template Field<Vector3>("center", &T::center);
  c.template Field<EnabledField>("enabled", &T::enabledField);
}
