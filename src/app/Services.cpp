#include "app/Services.h"

#include "app/AdSoundDuck.h"
#include "platform/ads/AdsService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Runtime.h"

namespace Services {
void Install(bool headless) {
  Application::headless = headless;
  Runtime& rt = Runtime::Get();
  // Headless, sound goes to the recording null device; the window front end
  // hands the audio system its OpenAL device when it opens.
  if (headless) AudioSystem::Instance().UseDevice(nullptr);
  rt.AddService(&AudioSystem::Instance());
  rt.AddService(&InputSystem::Instance());
  rt.AddService(&PhysicsWorld::Instance());
  rt.AddService(&AdsService::Instance());
  rt.AddService(&AdSoundDuck::Instance());
}
}  // namespace Services
