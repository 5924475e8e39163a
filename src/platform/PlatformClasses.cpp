/*
 * Calls the registration functions of the platform folders in a fixed order, behind a
 * function-local flag that lets them run once per process.
 */
#include "platform/PlatformClasses.h"

#include "platform/ads/AdNetworkClasses.h"
#include "platform/anim/AnimClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/character/CharacterClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/ui/UiClasses.h"

void RegisterPlatformClasses() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call would return at once.
  done = true;
  RegisterPhysicsClasses();
  RegisterRenderClasses();
  RegisterAnimClasses();
  RegisterAudioClasses();
  RegisterUiClasses();
  RegisterCharacterClasses();
  RegisterAdNetworkClasses();
}
