#pragma once
// Demo room: counts seconds of game time with a repeating call and writes a
// log line for each.
#include "platform/core/Behaviour.h"

class DemoCounter : public Behaviour {
 public:
  float interval = 1.0f;
  int count = 0;
  static inline int totalTicks = 0;  // across every counter and scene

  void Start() override;
  void Tick();
  void Stop();
};
