/*
 * Looks for doors that play could never open and passes each finding to the report callback with
 * the field at fault. CheckHouse goes through the house's own records, built from its
 * configuration and not from the live registry, and stops at the first fault of each door.
 * CheckDoor lets OmbrinsEngine name the door's model and turns its exception into a report.
 */
#include "house/HouseContentRules.h"

#include <array>
#include <stdexcept>
#include <string>

#include "house/DoorTrigger.h"
#include "house/Keys.h"
#include "house/OmbrinsEngine.h"
#include "house/OmbrinsHouse.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace {
// The key field of each record of OmbrinsHouse::Records, in its order.
constexpr std::array<const char*, 9> kKeyFields = {"mainDoorKey", "room1Key",     "room2Key",
                                                   "room3Key",    "bathroomKey",  "glassDoorKey",
                                                   "glassDoorKey", "backDoorKey", "garageKey"};
}  // namespace

void HouseContentRules::CheckHouse(OmbrinsHouse& house, const ContentReport& report) {
  const auto records = house.Records();
  // Entry i of kKeyFields names the key of record i, so both lists must keep the same order. The
  // two glass doors, at 5 and 6, report the same field.
  for (size_t i = 0; i < records.size() && i < kKeyFields.size(); ++i) {
    const DoorStateChecker& r = records[i];
    if (!r.doorState) continue;  // unlocked: its key does not matter
    const std::string door = std::string("the ") + DoorName(r.doorType) + " door";
    const std::string field = std::string("/") + kKeyFields[i];
    GameObject* key = r.doorKey.get();
    if (!key) {
      report(field, door + " is locked and has no key: it can never be opened");
      continue;
    }
    const Keys* keys = key->GetComponent<Keys>();
    if (!keys) {
      report(field, door + " is locked and its key " + key->path() +
                        " has no Keys component: nothing unlocks it, so it can never be opened");
      continue;
    }
    // In play a key opens a record only if both the object and the door type match. A key has one
    // type, so when both glass doors are locked with their shared key, at least one of them is
    // reported here.
    if (keys->doorKeyType != r.doorType)
      report(field, door + " is locked with the key " + key->path() + ", whose doorKeyType is " +
                        DoorName(keys->doorKeyType) + " (Main when not given): it unlocks only that door type, so " +
                        door + " can never be opened");
  }
}

void HouseContentRules::CheckDoor(DoorTrigger& door, const ContentReport& report) {
  if (!door.animator) return;  // reported as a missing reference already
  // FindDoorType reads the animator's object, which is why a missing animator returns first. Its
  // result is dropped: what counts is whether it throws.
  try {
    (void)OmbrinsEngine::FindDoorType(door);
  } catch (const std::exception&) {
    report("/animator", "the door model \"" + door.animator->gameObject().name +
                            "\" is none the house knows (Door_Main, Door_Interior, Door_Interior.001 to .003, "
                            "Door_Interior_Glass, Door_Interior_Glass2, Door_Back.001, GarageDoor): the door never "
                            "opens and its lock test fails at every entry");
  }
}
