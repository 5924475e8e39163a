#pragma once
// Keeps its object at a fixed height over a target (the guide arrow over the
// mother) without taking the target's turns, so that whatever turns the
// object itself keeps it turned.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HoverAbove : public Behaviour {
 public:
  Ref<GameObject> target;
  float height = 2.2f;  // metres above the target's position

  void OnEnable() override {
    followed_ = false;
    Follow();
  }
  void Update() override { Follow(); }

 private:
  void Follow();
  // What the last move was made from: where the target was, the stamp of
  // this object's parent, the height, and the place it was given. While
  // none has changed, it is where it would be put.
  bool followed_ = false;
  Vector3 under_{0, 0, 0};
  uint64_t parentStamp_ = 0;
  float followedHeight_ = 0;
  Vector3 placed_{0, 0, 0};
};
