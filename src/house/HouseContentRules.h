#pragma once
// What the content check says about the house's doors and keys before anyone
// plays: a locked door that no key can open, a key that is no key or opens
// another door type, a door model the house does not know. In play each of
// these leaves a door shut for good or fails its lock test at every entry.
#include "platform/core/ClassRegistry.h"

class DoorTrigger;
class OmbrinsHouse;

namespace HouseContentRules {
void CheckHouse(OmbrinsHouse& house, const ContentReport& report);
void CheckDoor(DoorTrigger& door, const ContentReport& report);
}  // namespace HouseContentRules
