#pragma once
// The finish point of the level: a trigger volume that the level setup moves
// to the level's finish marker. The mother walking in completes the level,
// once, when the level allows finishing. Its marks (the ring, the disc, the
// arrow over it) show only while the level allows finishing, so a ring on the
// floor always means "this ends the level".
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class UIManage;

class FinishPointScript : public Behaviour {
 public:
  Ref<UIManage> uiManage;
  bool canFinish = false;
  Array<Ref<GameObject>> marks;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void ShowMarks(bool shown);
  bool marksShown = false;
};
