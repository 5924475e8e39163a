#include "level/PlayerController.h"

#include "platform/core/ClassRegistry.h"

namespace {
const bool registered = ClassRegistry::Register<PlayerController>("PlayerController", [](ClassBuilder<PlayerController>& c) {
  c.Field("objects", &PlayerController::objects).AtLeast(19);
});
}  // namespace
