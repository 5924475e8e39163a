#include "mission/DestroyPickupPoints.h"

#include <nlohmann/json.hpp>
#include <string>

#include "mission/LevelOfObject.h"
#include "platform/core/ClassRegistry.h"
#include "progress/Progress.h"

void RegisterDestroyPickupPoints() {
  ClassRegistry::Register<DestroyPickupPoints>("DestroyPickupPoints", [](ClassBuilder<DestroyPickupPoints>& c) {
    c.Field("pickPOints", &DestroyPickupPoints::pickPOints).AtLeast(1);
    c.Static("instance", &DestroyPickupPoints::instance);
    c.Check([](DestroyPickupPoints& list, const ContentReport& report) {
      // The entries the task chain of the list's level switches.
      const int level = LevelOfObject::Find(list.gameObject());
      const int needed = level == 18 ? 1 : level == 19 || level == 22 || level == 23 ? 7 : 0;
      if (list.pickPOints.Length() < needed)
        report("pickPOints", "short array: level " + std::to_string(level) + " switches entries up to " +
                                 std::to_string(needed - 1) + " of DestroyPickupPoints.pickPOints, it has " +
                                 std::to_string(list.pickPOints.Length()));
    });
  });
}

void DestroyPickupPoints::Start() {
  instance.Set(this);
  instance.SetFieldName("DestroyPickupPoints.instance");
  switch (Progress::StoredLevel()) {
    case 19:
      instance->pickPOints[4]->SetActive(false);
      instance->pickPOints[6]->SetActive(false);
      break;
    case 18:
      instance->pickPOints[0]->SetActive(false);
      break;
    default:
      break;
  }
}
