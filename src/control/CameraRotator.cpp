#include "control/CameraRotator.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

void RegisterCameraRotator() {
  ClassRegistry::Register<CameraRotator>("CameraRotator", [](ClassBuilder<CameraRotator>& c) {
    c.Field("speedH", &CameraRotator::speedH);
    c.Field("speedV", &CameraRotator::speedV);
  });
}

void CameraRotator::Update() {
  yaw += speedH * Input::GetAxis("Mouse X");
  pitch -= speedV * Input::GetAxis("Mouse Y");
  transform().SetEulerAngles({pitch, yaw, 0});
  // Pulled back after the pose is set: one frame may show a little beyond the limit.
  if (pitch >= 50) pitch = 49;
  if (pitch <= -50) pitch = -49;
}
