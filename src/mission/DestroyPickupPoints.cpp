#include "mission/DestroyPickupPoints.h"

#include "platform/core/ClassRegistry.h"
#include "progress/Progress.h"

namespace {
const bool registered = ClassRegistry::Register<DestroyPickupPoints>("DestroyPickupPoints", [](ClassBuilder<DestroyPickupPoints>& c) {
  c.Field("pickPOints", &DestroyPickupPoints::pickPOints).AtLeast(1);
  c.Static("instance", &DestroyPickupPoints::instance);
});
}  // namespace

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
