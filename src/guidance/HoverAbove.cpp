#include "guidance/HoverAbove.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterHoverAbove() {
  ClassRegistry::Register<HoverAbove>("HoverAbove", [](ClassBuilder<HoverAbove>& c) {
    c.Field("target", &HoverAbove::target).Required();
    c.Field("height", &HoverAbove::height);
  });
}

void HoverAbove::Follow() {
  transform().SetPosition(target->transform().position() + Vector3(0, height, 0));
}
