/*
 * Answers who is the player by tag, and which door is meant and whether it is open by model name
 * and registry. IsItUnlocked gets the type from FindDoorType and looks it up in openable, so the
 * registry has to be filled before a door asks.
 */
#include "house/OmbrinsEngine.h"

#include <stdexcept>
#include <utility>

#include "house/DoorTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

bool OmbrinsEngine::IsItPlayer(const Collider& other) { return other.gameObject().tag == PLAYER; }

Doors OmbrinsEngine::FindDoorType(const DoorTrigger& doorTrigger) {
  // The door is known by its model: the object that carries the door's animator and mesh.
  const std::string& model = doorTrigger.animator->gameObject().name;
  static const std::pair<const std::string*, Doors> kModels[] = {
      {&MAINDOOR, Doors::Main},       {&ROOM1, Doors::Room1},          {&ROOM2, Doors::Room2},
      {&ROOM3, Doors::Room3},         {&BATHROOM, Doors::Bathroom},    {&BACKDOOR, Doors::Back},
      {&GLASSDOOR, Doors::GlassDoor1}, {&GLASSDOOR2, Doors::GlassDoor2}, {&GARAGEDOOR, Doors::GarageDoor}};
  // Whole names are compared, so Door_Interior does not also match Door_Interior.001.
  for (const auto& [name, type] : kModels)
    if (model == *name) return type;
  throw std::runtime_error("Unknown return type, mesh filter name provided in OmbrinsEngine doesn't match");
}

bool OmbrinsEngine::IsItUnlocked(const DoorTrigger& dt) {
  const Doors type = FindDoorType(dt);
  // doorState is true while the door is locked, hence the negation.
  for (const DoorStateChecker& record : openable)
    if (record.doorType == type) return !record.doorState;
  throw std::runtime_error("Not implemented");
}
