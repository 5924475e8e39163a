/*
 * Finds the floor surface that applies to an object by climbing its parents, giving null when the
 * root is passed without one.
 */
#include "house/FloorSurface.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void RegisterFloorSurface() {
  ClassRegistry::Register<FloorSurface>("FloorSurface", [](ClassBuilder<FloorSurface>& c) {
    c.Field("steps", &FloorSurface::steps).Optional("a floor without steps of its own sounds with the mother's default steps");
  });
}

FloorSurface* FloorSurface::Of(GameObject& hit) {
  // Starts at the object itself, so the nearest surface wins over one further up.
  for (GameObject* o = &hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (FloorSurface* s = o->GetComponent<FloorSurface>()) return s;
  return nullptr;
}
