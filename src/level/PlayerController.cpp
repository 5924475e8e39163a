/*
 * Ties the prop array to its scene field and asks for an entry per `Item`.
 */
#include "level/PlayerController.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterPlayerController() {
  ClassRegistry::Register<PlayerController>("PlayerController", [](ClassBuilder<PlayerController>& c) {
    c.Field("objects", &PlayerController::objects).AtLeast(19);
  });
}
