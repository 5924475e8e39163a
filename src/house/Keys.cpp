#include "house/Keys.h"

#include <nlohmann/json.hpp>

#include "house/OmbrinsEngine.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void RegisterKeys() {
  ClassRegistry::Register<Keys>("Keys", [](ClassBuilder<Keys>& c) {
    c.Field("doorKeyType", &Keys::doorKeyType);
  });
}

void Keys::Start() {
  Collider* own = GetComponent<Collider>();
  if (!own || !own->isTrigger) Debug::Log("Pickupable item should have trigger collider!");
}

void Keys::OnTriggerEnter(Collider& other) {
  if (!OmbrinsEngine::IsItPlayer(other)) return;
  // Only the record of this key's own door type opens, even where another
  // door names the same key (the two glass doors share one).
  for (DoorStateChecker& record : OmbrinsEngine::openable) {
    if (record.doorKey.get() != &gameObject() || record.doorType != doorKeyType) continue;
    record.doorState = false;
    Debug::Log(std::string(DoorName(record.doorType)) + " unlocked: True");
    World::Destroy(&gameObject());
  }
}
