/*
 * Turns a component's own calls into requests to the runtime, which holds the delayed calls and
 * running routines under the component's pointer. Enabling and disabling reach the runtime only
 * for a live, active object. Starting a routine by name looks it up in the class description and
 * then takes the same path as starting one directly.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag has already changed here, so a component on an inactive object keeps its new setting
  // without any activation now.
  if (!gameObject().live() || !gameObject().activeInHierarchy()) return;
  if (value)
    Runtime::Get().Activate(this);
  else
    Runtime::Get().Deactivate(this, false);
}

bool Behaviour::isActiveAndEnabled() const {
  return !dead && enabled_ && gameObject().activeInHierarchy();
}

void Behaviour::Invoke(const std::string& method, float delay) {
  Runtime::Get().scheduler().Add(this, method, delay, 0.0f, false);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float interval) {
  Runtime::Get().scheduler().Add(this, method, delay, interval, true);
}

// A null name singles out no method, so this covers all of the component's pending calls.
void Behaviour::CancelInvoke() { Runtime::Get().scheduler().Cancel(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) {
  Runtime::Get().scheduler().Cancel(this, &method);
}
bool Behaviour::IsInvoking() const { return Runtime::Get().scheduler().Pending(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const {
  return Runtime::Get().scheduler().Pending(this, &method);
}

void Behaviour::StartCoroutine(Routine routine) {
  if (dead || !gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                    "' is inactive!");
    return;
  }
  Runtime::Get().coroutines().Start(this, std::move(routine));
}

void Behaviour::StartCoroutine(const std::string& name) {
  const ClassDesc* d = classDesc();
  const MethodDesc* m = d ? d->FindMethod(name) : nullptr;
  // A listed plain method has no `routine` and is refused just like an unknown name.
  if (!m || !m->routine) {
    Debug::LogError("Coroutine '" + name + "' couldn't be started: " + className() +
                    " has no routine of that name");
    return;
  }
  StartCoroutine(m->routine(*this));
}

void Behaviour::StopAllCoroutines() { Runtime::Get().coroutines().StopOwnedBy(this); }
