/*
 * Shows a short ring effect over a floor spot. Play places the ring, takes its starting size and
 * arms playing_, and Update then widens the ring frame by frame until the time is up and hides it.
 */
#include "guidance/SpotPulse.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Time.h"

void RegisterSpotPulse() {
  ClassRegistry::Register<SpotPulse>("SpotPulse", [](ClassBuilder<SpotPulse>& c) {
    c.Field("ring", &SpotPulse::ring).Required();
    c.Field("grow", &SpotPulse::grow);
    c.Field("seconds", &SpotPulse::seconds);
    c.Static("instance", &SpotPulse::instance);
  });
}

void SpotPulse::OnEnable() { instance.Set(this); }

void SpotPulse::OnDisable() {
  // Cleared only while it still points here, so a pulse that has since registered itself stays
  // reachable.
  if (instance.get() == this) instance.Set(nullptr);
}

void SpotPulse::Play(const Transform& spot) {
  const Vector3 scale = spot.lossyScale();
  base_ = {scale.x, ring->transform().localScale().y, scale.z};
  ring->transform().SetPosition(spot.position() + Vector3(0, 0.035f, 0));  // clear of the disc's top
  ring->transform().SetLocalScale(base_);
  ring->SetActive(true);
  playing_ = true;
  elapsed_ = 0;
}

void SpotPulse::Update() {
  if (!playing_) return;
  elapsed_ += Time::unscaledDeltaTime;
  // Tested before the division below, so a duration of 0 ends the pulse instead of dividing by
  // zero.
  if (elapsed_ >= seconds) {
    ring->SetActive(false);
    playing_ = false;
    return;
  }
  const float t = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
  // With grow at 1.6, the ring is 1.3 times the disc's width halfway through.
  const float s = 1 + (grow - 1) * t;
  ring->transform().SetLocalScale({base_.x * s, base_.y, base_.z * s});
}
