#pragma once
// On the mother: the props on her model that show what she carries. Entry k
// shown means she carries item k (the names are `Item` in levels/LevelNames.h);
// the task steps and the level completion switch entries (19 entries, 0 to 18).
// It lives with the level, whose completion takes an item from her hands,
// so the task chain above reaches it without the level reaching up.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PlayerController : public Behaviour {
 public:
  Array<Ref<GameObject>> objects;
};
