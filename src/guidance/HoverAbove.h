#pragma once
// Keeps its object at a fixed height over a target (the guide arrow over the
// mother) without taking the target's turns, so that whatever turns the
// object itself keeps it turned.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HoverAbove : public Behaviour {
 public:
  Ref<GameObject> target;
  float height = 2.2f;  // metres above the target's position

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
};
