/*
 * Each frame does one of three things: records where she stands on ground, leaves her alone in the
 * air above the floor height, or puts her back. Recorded places are kept newest first, and a fall
 * takes the oldest one held. The list is then emptied, so places from before a fall are not used
 * for the next one.
 */
#include "platform/character/FallRecovery.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"

void RegisterFallRecovery() {
  ClassRegistry::Register<FallRecovery>("FallRecovery", [](ClassBuilder<FallRecovery>& c) {
    c.Field("floorHeight", &FallRecovery::floorHeight);
  });
}

namespace {
constexpr float kSampleSeconds = 0.25f;
}

void FallRecovery::Update() {
  Transform& t = transform();
  const Vector3 now = t.position();
  if (!seen_) {
    seen_ = true;
    firstPosition_ = now;
  }
  CharacterBody* body = body_.Of(gameObject());
  if (body && body->isGrounded() && now.y >= floorHeight) {
    if (Time::time - lastSample_ >= kSampleSeconds) {
      for (size_t i = standing_.size() - 1; i > 0; --i) standing_[i] = standing_[i - 1];
      standing_[0] = now;
      standingCount_ = std::min(standingCount_ + 1, static_cast<int>(standing_.size()));
      lastSample_ = Time::time;
    }
    return;
  }
  if (now.y >= floorHeight) return;
  // With places recorded at 1.0, 1.25, 1.5 and 1.75 seconds, the count is 4 and index 3 gives the
  // one from 1.0.
  const Vector3 back = standingCount_ > 0 ? standing_[static_cast<size_t>(standingCount_ - 1)] : firstPosition_;
  standingCount_ = 0;
  // Lets her next grounded frame record at once.
  lastSample_ = -1e9f;
  t.SetPosition(back);
  ++recoveries_;
  char floor[32];
  std::snprintf(floor, sizeof floor, "%.1f", floorHeight);
  Debug::Log("FallRecovery: " + gameObject().path() + " fell below " + floor + " at " + Math::ToString(now) +
             "; put back at " + Math::ToString(back));
}
