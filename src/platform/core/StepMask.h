#pragma once
// Which of the repeating steps a behaviour class overrides, worked out from
// its type when the class registers, so the frame loop and the physics
// reports visit a behaviour only in the steps it has. A class whose step
// cannot be told apart (an overloaded name, say) counts as overriding it.
#include <type_traits>

#include "platform/core/Behaviour.h"

enum StepBit : unsigned {
  kStepStart = 1u << 0,
  kStepUpdate = 1u << 1,
  kStepFixedUpdate = 1u << 2,
  kStepOnGUI = 1u << 3,
  kStepTriggerEnter = 1u << 4,
  kStepTriggerExit = 1u << 5,
  kStepCollisionEnter = 1u << 6,
  kAllSteps = ~0u,
};

namespace StepMaskDetail {
// `&T::Update` names Behaviour's own empty step unless T or a class between
// the two declares its own.
template <class T>
constexpr bool KeepsStart = requires { requires std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>; };
template <class T>
constexpr bool KeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
template <class T>
constexpr bool KeepsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; };
template <class T>
constexpr bool KeepsOnGUI = requires { requires std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>; };
template <class T>
constexpr bool KeepsTriggerEnter =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>; };
template <class T>
constexpr bool KeepsTriggerExit =
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>; };
template <class T>
constexpr bool KeepsCollisionEnter =
    requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Behaviour::*)(Collision&)>; };
}  // namespace StepMaskDetail

// The steps of T that do something; every step for a class that is no behaviour.
template <class T>
constexpr unsigned StepsOverriddenBy() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return kAllSteps;
  } else {
    using namespace StepMaskDetail;
    unsigned m = 0;
    if (!KeepsStart<T>) m |= kStepStart;
    if (!KeepsUpdate<T>) m |= kStepUpdate;
    if (!KeepsFixedUpdate<T>) m |= kStepFixedUpdate;
    if (!KeepsOnGUI<T>) m |= kStepOnGUI;
    if (!KeepsTriggerEnter<T>) m |= kStepTriggerEnter;
    if (!KeepsTriggerExit<T>) m |= kStepTriggerExit;
    if (!KeepsCollisionEnter<T>) m |= kStepCollisionEnter;
    return m;
  }
}
