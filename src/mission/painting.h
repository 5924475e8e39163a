#pragma once
// A surface waiting for paint: two seconds after the brush touches it, it
// takes on the new material and the level is complete.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class MeshRenderer;

class painting : public Behaviour {
 public:
  Ref<Material> materal;  // the painted look

 private:
  Ref<MeshRenderer> rend;

 public:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void changeColor();
};
