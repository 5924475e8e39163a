#pragma once
// The settings screen's route switch: each press shows or hides the route on
// the floor that leads her to her next task, and its label says which
// ("Route: On"). Kept in the store, so it holds for every level and run.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class RouteButton : public Behaviour {
 public:
  Ref<Text> label;  // the button's own label

  void OnEnable() override;  // the label says the stored choice as soon as the panel opens
  void Toggle();  // the button's action

 private:
  void Show();
};
