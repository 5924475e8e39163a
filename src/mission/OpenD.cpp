/*
 * Trigger events only set flags; FixedUpdate turns the door while a flag is set, and the delayed
 * Enter and Exit clear them.
 */
#include "mission/OpenD.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"

void RegisterOpenD() {
  ClassRegistry::Register<OpenD>("OpenD", [](ClassBuilder<OpenD>& c) {
    c.Field("door", &OpenD::door).Required();
    // These names must match the strings FixedUpdate passes to Invoke.
    c.Method("Enter", &OpenD::Enter);
    c.Method("Exit", &OpenD::Exit);
  });
}

namespace {
constexpr float kDegreesPerStep = 2;
constexpr float kSwingSeconds = 1;
}  // namespace

void OpenD::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) triggerBool = true;
}

void OpenD::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) triggerExitBool = true;
}

void OpenD::FixedUpdate() {
  // Each turning step schedules its own stop; the first one due ends the swing.
  if (triggerBool) {
    door->transform().Rotate(Vector3(0, 0, 1), kDegreesPerStep);
    Invoke("Enter", kSwingSeconds);
  }
  // Not an else: while both flags are set, the turns of +2 and -2 degrees cancel and the door
  // stands still.
  if (triggerExitBool) {
    door->transform().Rotate(Vector3(0, 0, 1), -kDegreesPerStep);
    Invoke("Exit", kSwingSeconds);
  }
}

void OpenD::Enter() { triggerBool = false; }
void OpenD::Exit() { triggerExitBool = false; }
