#include "control/ControleOrbital.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

void RegisterControleOrbital() {
  ClassRegistry::Register<ControleOrbital>("ControleOrbital", [](ClassBuilder<ControleOrbital>&) {});
}

void ControleOrbital::Start() { vertical = transform().eulerAngles().x; }

void ControleOrbital::Update() {
  const float axis = Input::GetAxis("Mouse Y");
  // Pointer up tilts up; the remainder keeps the sign, so 350 stays 350 and is clamped to 60.
  vertical = std::fmod(vertical - axis * velcoidadeDeGiro, 360.0f);
  vertical = std::clamp(vertical, -30.0f, 60.0f);
  transform().SetLocalEulerAngles({vertical, 0, 0});
}
