#pragma once
// A setting of a collider or body that code may change at any moment
// (isKinematic, mass, isTrigger ...). It reads and assigns like the plain
// value; a change tells its owner, which tells the physics world, so the world
// looks at a body asleep or a collider at rest only when something about it
// changed, never at every step. Scene files and dumps see the plain value.
#include "platform/core/FieldTraits.h"

template <class Owner, class T>
class PhysicsSetting {
 public:
  PhysicsSetting(Owner* owner, T value) : value_(value), owner_(owner) {}
  PhysicsSetting(const PhysicsSetting&) = delete;

  operator T() const { return value_; }
  T get() const { return value_; }
  PhysicsSetting& operator=(T v) {
    if (!(v == value_)) {
      value_ = v;
      owner_->SettingChanged();
    }
    return *this;
  }
  PhysicsSetting& operator=(const PhysicsSetting& o) { return *this = o.value_; }

 private:
  T value_;
  Owner* owner_;  // the component that holds this setting, never another
};

template <class Owner, class T>
struct FieldTraits<PhysicsSetting<Owner, T>> {
  static std::string TypeName() { return FieldTraits<T>::TypeName(); }
  static void Read(PhysicsSetting<Owner, T>& out, const JsonOf<T>& v, FieldResolver& r, const std::string& name) {
    T value = out.get();
    FieldTraits<T>::Read(value, v, r, name);
    out = value;
  }
  static JsonOf<T> Write(const PhysicsSetting<Owner, T>& f) { return FieldTraits<T>::Write(f.get()); }
  static GameObject* Target(const PhysicsSetting<Owner, T>&, std::optional<int>) { return nullptr; }
};
