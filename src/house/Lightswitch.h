#pragma once
// A light switch on the wall: each press toggles its lamp, the lamp's glowing
// material and the room's reflections, with a click.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class Light;
class MeshRenderer;
class ReflectionProbe;

class Lightswitch : public Behaviour {
 public:
  Ref<AudioClip> lightOn;
  Ref<AudioClip> lightOff;
  Ref<ReflectionProbe> probe;

 private:
  Ref<Light> roomLight;

 public:
  Ref<GameObject> lamp;
  Ref<Material> lampsMat;
  Ref<Material> lampsEmissionMat;
  bool itsOn = false;

  void Start() override;
  void SwitchLight();

 private:
  Ref<MeshRenderer> r;
  Array<Ref<Material>> offStateMaterials;
  Array<Ref<Material>> onStateMaterials;
};
