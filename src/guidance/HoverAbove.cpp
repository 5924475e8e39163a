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
  // Where she is, not whether she was touched: standing, she is set where
  // she already was every frame.
  const Vector3 under = target->transform().position();
  Transform& self = transform();
  const uint64_t parentStamp = self.parent() ? self.parent()->worldStamp() : 0;
  if (followed_ && under == under_ && parentStamp == parentStamp_ && followedHeight_ == height &&
      self.localPosition() == placed_)
    return;
  self.SetPosition(under + Vector3(0, height, 0));
  followed_ = true;
  under_ = under;
  parentStamp_ = parentStamp;
  followedHeight_ = height;
  placed_ = self.localPosition();
}
