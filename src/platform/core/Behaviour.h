#pragma once
// A component with steps that the frame loop runs, calls by name and timed
// sequences. Every step is empty unless a class overrides it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  bool IsBehaviour() const override { return true; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnGUI() {}
  virtual void OnDestroy() {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Calls by name, in game time. A pending call still runs when the object
  // has been deactivated meanwhile; all pending calls end with the scene.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Runs the routine at once up to its first wait. Refused (with an error
  // line) when this object is inactive, as nothing would ever resume it.
  void StartCoroutine(Routine routine);
  // Starts a routine that this class lists by name.
  void StartCoroutine(const std::string& name);
  void StopAllCoroutines();

  // Lifecycle bookkeeping kept for the runtime.
  bool awoken = false;
  bool started = false;
  bool enableFired = false;  // OnEnable ran and OnDisable has not yet
  bool dead = false;         // destroyed: no step runs any more
  int executionOrder = 0;
  unsigned long long sequence = 0;
  unsigned steps = ~0u;  // StepBit: the repeating steps its class has

 private:
  bool enabled_ = true;
};
