#pragma once
// A task spot's answer when she walks in and the entry counts: a ring the
// size of the spot's disc swells out from it and is gone, in real time, so it
// plays out even while the step's information text holds game time. The
// running level's pulse is reached through `instance` (set while its level
// shows); most spots switch themselves off as they are entered, so the ring
// is the pulse's own object, not the spot's.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class SpotPulse : public Behaviour {
 public:
  Ref<GameObject> ring;  // hidden between pulses
  float grow = 1.6f;     // the ring's size at the end, in spot discs
  float seconds = 0.45f;

  static inline Ref<SpotPulse> instance;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Starts a pulse round `spot` (its disc: its position and its x and z scale).
  void Play(const Transform& spot);
  bool playing() const { return playing_; }

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  Vector3 base_{1, 1, 1};
};
