#pragma once
// The free-look camera of the first-person mode: the pointer turns it freely
// left and right and up and down within 50 degrees.
#include "platform/core/Behaviour.h"

class CameraRotator : public Behaviour {
 public:
  float speedH = 2;  // degrees of yaw per unit of "Mouse X"
  float speedV = 2;  // degrees of pitch per unit of "Mouse Y"

  void Update() override;
  float currentYaw() const { return yaw; }
  float currentPitch() const { return pitch; }

 private:
  float yaw = 0;
  float pitch = 0;
};
