/*
 * Turns the locked flags and key references into the shared door registry, then muffles the sound
 * and logs a self-check. Records builds the list for two users: Awake stores it in
 * OmbrinsEngine::openable, and the content check reads it directly. Start reads the registry
 * through Debugger, so Awake must have filled it by then. From there on the registry holds the
 * live state: Keys clears a lock in it, while the flags here keep their starting values.
 */
#include "house/OmbrinsHouse.h"

#include <nlohmann/json.hpp>

#include "house/DoorTrigger.h"
#include "house/HouseContentRules.h"
#include "house/Interactions.h"
#include "house/Keys.h"
#include "house/OmbrinsEngine.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void RegisterOmbrinsHouse() {
  ClassRegistry::Register<OmbrinsHouse>("OmbrinsHouse", [](ClassBuilder<OmbrinsHouse>& c) {
    c.Field("mainDoorLocked", &OmbrinsHouse::mainDoorLocked);
    c.Field("room1Locked", &OmbrinsHouse::room1Locked);
    c.Field("room2Locked", &OmbrinsHouse::room2Locked);
    c.Field("room3Locked", &OmbrinsHouse::room3Locked);
    c.Field("bathroomLocked", &OmbrinsHouse::bathroomLocked);
    c.Field("glassDoor1Locked", &OmbrinsHouse::glassDoor1Locked);
    c.Field("glassDoor2Locked", &OmbrinsHouse::glassDoor2Locked);
    c.Field("backDoorLocked", &OmbrinsHouse::backDoorLocked);
    c.Field("garagelocked", &OmbrinsHouse::garagelocked);
    c.Field("doorOpen", &OmbrinsHouse::doorOpen).Optional("doors open silently (a door plays one of these at random, none when there are none)");
    c.Field("dropSounds", &OmbrinsHouse::dropSounds).Optional("dropped things land silently (they play one of these, none when there are too few)");
    c.Field("garageDoorSound", &OmbrinsHouse::garageDoorSound).Required();
    // HouseContentRules names these key fields in its reports, so one renamed here must be renamed
    // in kKeyFields as well.
    c.Field("mainDoorKey", &OmbrinsHouse::mainDoorKey);
    c.Field("room1Key", &OmbrinsHouse::room1Key);
    c.Field("room2Key", &OmbrinsHouse::room2Key);
    c.Field("room3Key", &OmbrinsHouse::room3Key);
    c.Field("bathroomKey", &OmbrinsHouse::bathroomKey);
    c.Field("glassDoorKey", &OmbrinsHouse::glassDoorKey);
    c.Field("backDoorKey", &OmbrinsHouse::backDoorKey);
    c.Field("garageKey", &OmbrinsHouse::garageKey);
    c.Check(HouseContentRules::CheckHouse);
  });
}

void OmbrinsHouse::Awake() { FillListValues(); }

// The assignment replaces the whole list, so no record of an earlier house, with its doors already
// unlocked, is left behind.
void OmbrinsHouse::FillListValues() { OmbrinsEngine::openable = Records(); }

// Each row is the door type, whether it starts locked, and its key. HouseContentRules pairs the
// rows with kKeyFields by position, so a row added or moved here needs the same change there.
std::vector<DoorStateChecker> OmbrinsHouse::Records() const {
  return {
      {Doors::Main, mainDoorLocked, mainDoorKey},
      {Doors::Room1, room1Locked, room1Key},
      {Doors::Room2, room2Locked, room2Key},
      {Doors::Room3, room3Locked, room3Key},
      {Doors::Bathroom, bathroomLocked, bathroomKey},
      {Doors::GlassDoor1, glassDoor1Locked, glassDoorKey},
      {Doors::GlassDoor2, glassDoor2Locked, glassDoorKey},  // the glass doors share a key
      {Doors::Back, backDoorLocked, backDoorKey},
      {Doors::GarageDoor, garagelocked, garageKey},
  };
}

void OmbrinsHouse::Start() {
  // The house starts muffled, as heard from the corridor.
  if (auto* filter = World::FindObjectOfType<AudioLowPassFilter>()) {
    alpf = filter;
    filter->cutoffFrequency = OmbrinsEngine::CORRIDOR_LOWPASS;
  }
  Debugger();
}

// Only logs; neither the doors nor the registry are changed by what it finds.
void OmbrinsHouse::Debugger() {
  // Held by the scene counts, shown or not: the hands wait in the first-person rig.
  if (!World::FindObjectOfType<Interactions>(true))
    Debug::LogDiagnostic("Interactions class not found in scene. Proceeding without interactions..");
  if (!World::FindObjectOfType<DoorTrigger>(true))
    Debug::LogDiagnostic("No doortrigger found in scene. Proceeding without door opening functionality..");
  for (const DoorStateChecker& record : OmbrinsEngine::openable) {
    if (!record.doorState) continue;
    // A locked door without a key is logged and passed over, since the message further down reads
    // the key's name.
    if (!record.doorKey) {
      Debug::LogDiagnostic(std::string("<color=yellow>Closed door found but there's no key assigned to open it! Door: ") +
                 DoorName(record.doorType) + "Door will be closed in game..</color>");
      continue;
    }
    // Keys are matched by object identity, so the green line means that the assigned object
    // carries a Keys component. An assigned object without one gets no line here; CheckHouse
    // reports that case. The key's doorKeyType is not compared here either, so a green line does
    // not prove that the key opens this door.
    for (Keys* key : World::FindObjectsOfType<Keys>())
      if (&key->gameObject() == record.doorKey.get())
        Debug::LogDiagnostic(std::string("<color=green>Closed door: ") + DoorName(record.doorType) +
                   " Marked door to open: " + record.doorKey->name + " (GameObject)" +
                   " Assigned key object in scene: " + key->gameObject().name + "</color>");
  }
}
