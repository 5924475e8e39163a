#pragma once
// The food-making bar of the cooking panel: empty each time it is shown,
// full after `seconds` of game time, the time the cooking steps take.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;

class CookingBar : public Behaviour {
 public:
  float seconds = 5;

 private:
  Ref<Image> bar;

 public:
  void OnEnable() override;
  void Update() override;
};
