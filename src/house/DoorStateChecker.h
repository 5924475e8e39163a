#pragma once
// One door type of the house: whether it is locked and which key opens it.
#include <optional>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

enum class Doors : int { Main = 0, Back, Room1, Room2, Room3, Bathroom, GlassDoor1, GlassDoor2, GarageDoor };

// The door type's name as the log lines print it ("Main", "GlassDoor1" ...).
const char* DoorName(Doors d);
// A door type from its name; false for an unknown name.
bool DoorFromName(const std::string& name, Doors& out);

template <>
struct FieldTraits<Doors> {
  static std::string TypeName() { return "door type (Main, Back, Room1, Room2, Room3, Bathroom, GlassDoor1, GlassDoor2, GarageDoor)"; }
  static void Read(Doors& out, const nlohmann::json& v, FieldResolver& r, const std::string& name);
  static nlohmann::json Write(const Doors& d);
  static GameObject* Target(const Doors&, std::optional<int>) { return nullptr; }
};

struct DoorStateChecker {
  Doors doorType = Doors::Main;
  bool doorState = false;  // locked
  Ref<GameObject> doorKey;

  DoorStateChecker(Doors newDoor, bool newState, Ref<GameObject> newKey)
      : doorType(newDoor), doorState(newState), doorKey(std::move(newKey)) {}
};
