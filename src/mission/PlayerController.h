#pragma once
// On the mother: the props on her model that show what she carries. Entry k
// shown means she carries item k; the task steps and the level completion
// switch entries by index (19 entries, 0 to 18).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PlayerController : public Behaviour {
 public:
  Array<Ref<GameObject>> objects;
};
