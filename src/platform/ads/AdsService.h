#pragma once
// Runs the simulated ad networks in the frame: their real-time clock
// advances at the start of each frame, so every event of the main network is
// on the main thread before any step of the game runs. It also tells the
// screen's safe area what the showing banners cover.
#include "platform/core/RuntimeService.h"

class AdsService : public RuntimeService {
 public:
  static AdsService& Instance();
  void BeginFrame() override;

 private:
  AdsService();
};
