#pragma once
// Another place for an object (a menu's camera, say) while the screen is
// taller than wide: its local position and rotation (Euler degrees) there.
// The object's own pose from the scene is kept and comes back when the screen
// turns to landscape again.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class PortraitPose : public Behaviour {
 public:
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};

  void Awake() override;
  void Update() override;

 private:
  Vector3 landscapePosition_{0, 0, 0};
  Quaternion landscapeRotation_{1, 0, 0, 0};
  bool upright_ = false;
};
