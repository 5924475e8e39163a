/*
 * Converts door types to and from their names, for content fields and for printing. Both
 * directions use one table.
 */
#include "house/DoorStateChecker.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace {
// Indexed by the enum's value, so the order must match Doors: GlassDoor1 is 6 in both.
constexpr std::array<const char*, 9> kDoorNames{"Main",     "Back",       "Room1",      "Room2",     "Room3",
                                            "Bathroom", "GlassDoor1", "GlassDoor2", "GarageDoor"};
}  // namespace

const char* DoorName(Doors d) {
  const auto i = static_cast<size_t>(d);
  // The placeholder for a value outside the table is not a name that Read accepts.
  return i < kDoorNames.size() ? kDoorNames[i] : "?";
}

bool DoorFromName(const std::string& name, Doors& out) {
  for (size_t i = 0; i < kDoorNames.size(); ++i)
    if (name == kDoorNames[i]) {
      out = static_cast<Doors>(i);
      return true;
    }
  // An unknown name leaves out untouched.
  return false;
}

void FieldTraits<Doors>::Read(Doors& out, const nlohmann::json& v, FieldResolver&, const std::string& name) {
  if (v.is_string() && DoorFromName(v.get<std::string>(), out)) return;
  (void)name;
  throw FieldValueError("expected a door type (Main, Back, Room1, Room2, Room3, Bathroom, GlassDoor1, GlassDoor2, GarageDoor), got " + v.dump());
}

nlohmann::json FieldTraits<Doors>::Write(const Doors& d) { return DoorName(d); }
