#pragma once
// Keeps the camera behind and above its target (the mother), easing after
// her, and looks at a point at her head height. Runs after the movers.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class FollowCamera : public Behaviour {
 public:
  Ref<Transform> target;
  Vector3 offset{0, 2.4f, -3.6f};  // in the target's turn (yaw) frame
  float lookHeight = 1.3f;
  float followSharpness = 6.0f;  // per second; 0 = snap
  bool followTurn = true;        // swing round behind her as she turns

  void Start() override;
  void Update() override;
  // Puts the camera at its resting place at once.
  void Snap();

 private:
  Vector3 Desired() const;
};
