#pragma once
// The marketing icons of a screen: hidden until the ad manager's release
// date has been reached, decided once when the screen starts.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MarketingIconScript : public Behaviour {
 public:
  Array<Ref<GameObject>> marketingICONS;

  void Start() override;
};
