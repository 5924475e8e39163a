#pragma once
// The ears of the scene, usually on the camera: the device hears from this
// object's position and facing. `pause` silences the whole output (menus,
// a window that lost focus) and stays as it is across scene loads.
#include "platform/core/Behaviour.h"

class AudioListener : public Behaviour {
 public:
  static inline bool pause = false;
  static bool GetPause() { return pause; }
  static void SetPause(bool value) { pause = value; }

  void OnEnable() override;
  void OnDisable() override;
};
