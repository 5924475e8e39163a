#include "control/FirstPersonMode.h"

#include <nlohmann/json.hpp>

#include "control/ControladorDePersonagem.h"
#include "house/Interactions.h"
#include "platform/character/ThirdPersonCharacter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Transform.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

void RegisterFirstPersonMode() {
  ClassRegistry::Register<FirstPersonMode>("FirstPersonMode", [](ClassBuilder<FirstPersonMode>& c) {
    c.Field("eyes", &FirstPersonMode::eyes).Required();
    c.Field("followCamera", &FirstPersonMode::followCamera).Required();
    c.Field("walker", &FirstPersonMode::walker).Required();
    c.Field("keyWalker", &FirstPersonMode::keyWalker).Required();
    c.Field("ceilings", &FirstPersonMode::ceilings).Optional("the ceilings stay on while she looks through her own eyes");
    c.Field("toggleKey", &FirstPersonMode::toggleKey);
    c.Check([](FirstPersonMode& m, const ContentReport& report) {
      if (KeyCode::FromName(m.toggleKey) == KeyCode::None)
        report("/toggleKey", "\"" + m.toggleKey + "\" is no key name: first-person view could never be switched on");
    });
    c.Method("Toggle", &FirstPersonMode::Toggle);
    // Before the eye camera's own look: her body turns to where the eyes looked last.
    c.Order(-10);
  });
}

void FirstPersonMode::Update() {
  if (toggle_.Down(toggleKey)) Toggle();
  if (!inFirstPerson_) return;
  // She faces where she looks, so W walks into the view.
  Transform& body = keyWalker->transform();
  const float yaw = eyes->transform().eulerAngles().y;
  body.SetEulerAngles({0, yaw, 0});
}

void FirstPersonMode::Toggle() {
  if (inFirstPerson_) {
    if (auto* hands = eyes->GetComponent<Interactions>(); hands && hands->carried()) return;  // put it down first
    inFirstPerson_ = false;
    // Each mode starts from standing: what was held or aimed in one is
    // never carried into the other, where its key-up would not be seen.
    keyWalker->Parar();
    keyWalker->SetEnabled(false);
    eyes->SetActive(false);
    followCamera->SetActive(true);
    if (GameObject* over = ceilings.get()) over->SetActive(false);
    walker->SetEnabled(true);
    Cursor::Reset();
    return;
  }
  inFirstPerson_ = true;
  walker->Halt();
  walker->SetEnabled(false);
  keyWalker->Parar();
  // The camera behind her goes first, so her eyes become the main camera.
  followCamera->SetActive(false);
  if (GameObject* over = ceilings.get()) over->SetActive(true);
  eyes->SetActive(true);
  keyWalker->SetEnabled(true);
}
