#include "ads/AdManager.h"

#include "platform/core/World.h"

AdManager* AdManager::Instance() {
  if (AdManager* registered = _instance.get()) return registered;
  // Find-or-register: the first ad manager of the run becomes the instance.
  if (AdManager* found = World::FindObjectOfType<AdManager>(true)) {
    _instance.Set(found);
    return found;
  }
  return nullptr;
}
