/*
 * Flips a lamp's light, materials and reflections together. Start checks the references and
 * prepares the light, the renderer and both material sets; SwitchLight then chooses between them
 * by itsOn, which it turns over last.
 */
#include "house/Lightswitch.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"

void RegisterLightswitch() {
  ClassRegistry::Register<Lightswitch>("Lightswitch", [](ClassBuilder<Lightswitch>& c) {
    c.Field("lightOn", &Lightswitch::lightOn).Required();
    c.Field("lightOff", &Lightswitch::lightOff).Required();
    c.Field("probe", &Lightswitch::probe).Required();
    c.Field("lamp", &Lightswitch::lamp).Required();
    c.Field("lampsMat", &Lightswitch::lampsMat).Required();
    c.Field("lampsEmissionMat", &Lightswitch::lampsEmissionMat).Required();
    c.Field("itsOn", &Lightswitch::itsOn);
    // Interactions calls this through a message with the text SwitchLight, so the name must be the
    // same in both places.
    c.Method("SwitchLight", &Lightswitch::SwitchLight);
  });
}

void Lightswitch::Start() {
  // SwitchLight uses these references without testing them, so a switch that lacks one is removed
  // here.
  if (!lightOn || !lightOff || !probe || !lamp || !lampsMat || !lampsEmissionMat) {
    Debug::Log("Lightswitch has missing assignments in inspector. Ignoring this lightswitch: " +
               std::to_string(instanceId()));
    World::Destroy(this);
    return;
  }
  roomLight = lamp->GetComponentInChildren<Light>(true);
  r = lamp->GetComponentInChildren<MeshRenderer>(true);
  // The lamp's second slot is its shade: plain when off, glowing when on.
  offStateMaterials = Array<Ref<Material>>({lampsMat, lampsMat});
  onStateMaterials = Array<Ref<Material>>({lampsMat, lampsEmissionMat});
}

void Lightswitch::SwitchLight() {
  // itsOn is the state before the press. Start does not apply it to the lamp, so the scene must
  // show the lamp as itsOn says, or the first press sets what is already there.
  if (itsOn) {
    AudioSource::PlayClipAtPoint(lightOff, transform().position());
    roomLight->enabled = false;
    r->SetMaterials(offStateMaterials);
  } else {
    AudioSource::PlayClipAtPoint(lightOn, transform().position());
    roomLight->enabled = true;
    r->SetMaterials(onStateMaterials);
  }
  // Must follow the changes to light and materials, so that the reflections show the new state.
  probe->RenderProbe();
  itsOn = !itsOn;
}
