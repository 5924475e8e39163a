#pragma once
// Ties the game's sound to the ad screen: while a full-screen ad shows
// (it brings its own sound), the game's sound is ducked.
#include "platform/core/RuntimeService.h"

class AdSoundDuck : public RuntimeService {
 public:
  static AdSoundDuck& Instance();
  void BeginFrame() override;
};
