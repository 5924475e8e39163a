#pragma once
// One level button of the grid. Every button is laid out locked (disabled,
// lock showing); when the grid opens, the button unlocks itself if the
// player has reached its level.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Levelscript : public Behaviour {
 public:
  Ref<GameObject> lockimage;  // the lock over the button
  int levelNo = 0;            // the level index the button stands for

  void Start() override;
  bool unlocked() const;  // "ULockLevel" has reached levelNo
};
