#pragma once
// One level button of the grid. Every button is laid out locked (disabled,
// lock showing); when the grid opens, the button unlocks itself if the
// player has reached its level, and shows the best stars earned in it. The
// lock itself is a button: a tap on it shakes the level button (LockedTap).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Levelscript : public Behaviour {
 public:
  Ref<GameObject> lockimage;  // the lock over the button
  int levelNo = 0;            // the level index the button stands for
  Array<Ref<GameObject>> stars;  // the earned-star images, hidden in the scene; one shows per star

  void Start() override;
  bool unlocked() const;  // "ULockLevel" has reached levelNo

  // A tap on the lock: a short shake, back to where the button stood.
  void LockedTap();

 private:
  Routine Shake();
  bool shaking = false;
};
