#pragma once
// The settings screen's drawing quality switch: each press moves the stored
// choice on (Auto, Sharp, Fast, Auto ...) and its label says the choice now
// ("Quality: Auto"). The front end follows the stored choice at once.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class QualityButton : public Behaviour {
 public:
  Ref<Text> label;  // the button's own label

  void Start() override;
  void Next();  // the button's action

 private:
  void Show();
};
