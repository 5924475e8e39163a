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
  const Transform& over = target->transform();
  Transform& self = transform();
  const uint64_t parentStamp = self.parent() ? self.parent()->worldStamp() : 0;
  if (followed_ && followedId_ == target->instanceId() && over.worldStamp() == targetStamp_ &&
      parentStamp == parentStamp_ && followedHeight_ == height && self.localPosition() == placed_)
    return;
  self.SetPosition(over.position() + Vector3(0, height, 0));
  followed_ = true;
  followedId_ = target->instanceId();
  targetStamp_ = over.worldStamp();
  parentStamp_ = parentStamp;
  followedHeight_ = height;
  placed_ = self.localPosition();
}
