#include "guidance/HoverAbove.h"

#include "platform/core/ClassRegistry.h"

namespace {
const bool registered = ClassRegistry::Register<HoverAbove>("HoverAbove", [](ClassBuilder<HoverAbove>& c) {
  c.Field("target", &HoverAbove::target).Required();
  c.Field("height", &HoverAbove::height);
});
}  // namespace

void HoverAbove::Follow() {
  transform().SetPosition(target->transform().position() + Vector3(0, height, 0));
}
