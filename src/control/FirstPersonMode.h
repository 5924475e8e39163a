#pragma once
// The first-person look mode of the house: a key (F) or the on-screen eye
// button swaps the camera behind the mother for her own eyes. There the
// mouse looks around, W A S D walk, Shift runs, the secondary button aims,
// and E picks up, throws and presses light switches. The same key or button
// goes back, unless she is holding something. The rooms' ceilings show only
// in her eyes: from behind and above her the camera looks down into them.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

class ControladorDePersonagem;
class ThirdPersonCharacter;

class FirstPersonMode : public Behaviour {
 public:
  Ref<GameObject> eyes;            // the eye camera rig (CameraRotator, Interactions), inactive at start
  Ref<GameObject> followCamera;    // the camera behind her
  Ref<ThirdPersonCharacter> walker;          // her third-person steering
  Ref<ControladorDePersonagem> keyWalker;    // her first-person keys, disabled at start
  Ref<GameObject> ceilings;        // optional: shown only while she looks through her own eyes
  std::string toggleKey = "f";

  void Update() override;
  // The eye button's action.
  void Toggle();
  bool active() const { return inFirstPerson_; }

 private:
  NamedKey toggle_;  // toggleKey, read every frame
  bool inFirstPerson_ = false;
};
