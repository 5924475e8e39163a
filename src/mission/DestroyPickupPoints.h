#pragma once
// The extra pick points of a level that the task chain shows and hides
// (levels 18, 19, 22, 23), reachable through `instance` once the level's own
// list has started. Those the level's row names start hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class DestroyPickupPoints : public Behaviour {
 public:
  Array<Ref<GameObject>> pickPOints;

  // The list of the running level; kept across scenes until the next start.
  static inline Ref<DestroyPickupPoints> instance;

  void Start() override;
};
