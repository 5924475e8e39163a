#pragma once
// Room reflections. The front end re-renders the probe's picture when asked;
// switching a lamp asks for it so the room's shine follows the light.
#include "platform/core/Component.h"

class ReflectionProbe : public Component {
 public:
  bool enabled = true;
  float intensity = 1.0f;

  // Asks for a fresh render of the reflections now.
  void RenderProbe() { ++renderCount_; }
  // How often a render was asked for; the front end redraws when it changes.
  long long renderCount() const { return renderCount_; }

 private:
  long long renderCount_ = 0;
};
