#pragma once
// The house's fixtures configuration: which door types start locked and the
// key of each, the door and drop sounds. It fills the door registry when the
// house is created and checks its configuration when it starts.
#include <vector>

#include "house/DoorStateChecker.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioLowPassFilter;

class OmbrinsHouse : public Behaviour {
 public:
  bool mainDoorLocked = false;
  bool room1Locked = false;
  bool room2Locked = false;
  bool room3Locked = false;
  bool bathroomLocked = false;
  bool glassDoor1Locked = false;
  bool glassDoor2Locked = false;
  bool backDoorLocked = false;
  bool garagelocked = false;
  Array<Ref<AudioClip>> doorOpen;
  Array<Ref<AudioClip>> dropSounds;
  Ref<AudioClip> garageDoorSound;

 private:
  Ref<AudioLowPassFilter> alpf;

 public:
  Ref<GameObject> mainDoorKey;
  Ref<GameObject> room1Key;
  Ref<GameObject> room2Key;
  Ref<GameObject> room3Key;
  Ref<GameObject> bathroomKey;
  Ref<GameObject> glassDoorKey;
  Ref<GameObject> backDoorKey;
  Ref<GameObject> garageKey;

  void Awake() override;
  void Start() override;

  // The door registry of this house, one record per door type.
  void FillListValues();
  // The records FillListValues puts in the registry, in its order.
  std::vector<DoorStateChecker> Records() const;
  // The start-up self-check: what the house lacks and which locked doors have keys.
  void Debugger();
};
