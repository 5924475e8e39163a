#pragma once
// The house's door rules, shared by its doors, keys and carried things: the
// door models' names, the door registry (which door types are locked and
// which key opens them), and the player test.
#include <array>
#include <string>
#include <vector>

#include "house/DoorStateChecker.h"

class Collider;
class DoorTrigger;

class OmbrinsEngine {
 public:
  static inline const std::string PLAYER = "Player";
  static inline const std::string MAINDOOR = "Door_Main";
  static inline const std::string ROOM1 = "Door_Interior";
  static inline const std::string BATHROOM = "Door_Interior.001";
  static inline const std::string ROOM2 = "Door_Interior.002";
  static inline const std::string ROOM3 = "Door_Interior.003";
  static inline const std::string GLASSDOOR = "Door_Interior_Glass";
  static inline const std::string GLASSDOOR2 = "Door_Interior_Glass2";
  static inline const std::string BACKDOOR = "Door_Back.001";
  static inline const std::string GARAGEDOOR = "GarageDoor";
  static constexpr float DEF_LOWPASS = 8000;       // Hz: the open house
  static constexpr float CORRIDOR_LOWPASS = 1000;  // Hz: the house as it starts

  // The door registry: one record per door type, refilled by each house.
  static inline std::vector<DoorStateChecker> openable;

  static bool IsItPlayer(const Collider& other);
  // The type of the trigger's door, from its model's name; throws for a
  // model the house does not know.
  static Doors FindDoorType(const DoorTrigger& doorTrigger);
  // Whether that door type is unlocked now; throws when no record has it.
  static bool IsItUnlocked(const DoorTrigger& dt);
};
