#pragma once
// The finish point of the level: a trigger volume that the level setup moves
// to the level's finish marker. The mother walking in completes the level,
// once, when the level allows finishing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class UIManage;

class FinishPointScript : public Behaviour {
 public:
  Ref<UIManage> uiManage;
  bool canFinish = false;

  void OnTriggerEnter(Collider& other) override;
};
