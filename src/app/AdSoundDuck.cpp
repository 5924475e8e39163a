/*
 * Every frame, ducks the sound or restores it by whether an ad screen is up.
 */
#include "app/AdSoundDuck.h"

#include "platform/ads/AdScreen.h"
#include "platform/audio/AudioSystem.h"

AdSoundDuck& AdSoundDuck::Instance() {
  static AdSoundDuck duck;
  return duck;
}

void AdSoundDuck::BeginFrame() { AudioSystem::Instance().SetDucked(AdScreen::Top() != nullptr); }
