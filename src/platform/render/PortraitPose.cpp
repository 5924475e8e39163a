/*
 * Switches an object between its scene pose and a portrait pose as the screen's shape changes.
 * Awake must record the scene pose before the first Update can overwrite it.
 */
#include "platform/render/PortraitPose.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

void RegisterPortraitPose() {
  ClassRegistry::Register<PortraitPose>("PortraitPose", [](ClassBuilder<PortraitPose>& c) {
    c.Field("position", &PortraitPose::position);
    c.Field("rotation", &PortraitPose::rotation);
  });
}

void PortraitPose::Awake() {
  landscapePosition_ = transform().localPosition();
  landscapeRotation_ = transform().localRotation();
}

void PortraitPose::Update() {
  const bool upright = Application::screenHeight > Application::screenWidth;
  // Acts only on a change, leaving other movement alone in between. upright_ starts false, so a
  // portrait start is applied on the first Update; a square screen counts as landscape.
  if (upright == upright_) return;
  upright_ = upright;
  if (upright) {
    transform().SetLocalPosition(position);
    transform().SetLocalEulerAngles(rotation);
  } else {
    transform().SetLocalPosition(landscapePosition_);
    transform().SetLocalRotation(landscapeRotation_);
  }
}
