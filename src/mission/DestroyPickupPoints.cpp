/*
 * Publishes this list through a static reference at start and hides the entries that the stored
 * level's row names. The content check separately compares the list's length with the entries the
 * level's steps switch.
 */
#include "mission/DestroyPickupPoints.h"

#include <nlohmann/json.hpp>
#include <string>

#include "levels/LevelTable.h"
#include "mission/LevelOfObject.h"
#include "mission/StepNeeds.h"
#include "platform/core/ClassRegistry.h"
#include "progress/Progress.h"

void RegisterDestroyPickupPoints() {
  ClassRegistry::Register<DestroyPickupPoints>("DestroyPickupPoints", [](ClassBuilder<DestroyPickupPoints>& c) {
    c.Field("pickPOints", &DestroyPickupPoints::pickPOints).AtLeast(1);
    c.Static("instance", &DestroyPickupPoints::instance);
    c.Check([](DestroyPickupPoints& list, const ContentReport& report) {
      // The entries the task chain of the list's level switches.
      const int level = LevelOfObject::Find(list.gameObject());
      // A length, one above the highest index switched: a level that switches entry 6 needs 7
      // entries.
      const int needed = StepNeeds::ExtraPointsOf(level);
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
  // A stored level outside 0 to 24 has no row, so nothing is hidden; level 19's row hides entries
  // 4 and 6.
  if (const LevelRow* row = LevelTable::Find(Progress::StoredLevel()))
    for (int k : row->hiddenExtras) instance->pickPOints[k]->SetActive(false);
}
