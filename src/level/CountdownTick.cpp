/*
 * Compares the level clock with the value kept from the last frame, so a number that stays up for
 * many frames sounds at most once.
 */
#include "level/CountdownTick.h"

#include <nlohmann/json.hpp>

#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"

void RegisterCountdownTick() {
  ClassRegistry::Register<CountdownTick>("CountdownTick", [](ClassBuilder<CountdownTick>& c) {
    c.Field("gameManager", &CountdownTick::gameManager).Required();
    c.Field("tick", &CountdownTick::tick).Required();
    c.Field("finalTick", &CountdownTick::finalTick).Optional("the last second ticks like the others");
    c.Field("lastSeconds", &CountdownTick::lastSeconds);
    c.Field("volume", &CountdownTick::volume);
  });
}

void CountdownTick::Start() { seen_ = gameManager->timeCount; }

void CountdownTick::Update() {
  const int now = gameManager->timeCount;
  if (now == seen_) return;
  const bool wentDown = now < seen_;
  // Kept before the checks, so a silent value still becomes the base of the next comparison.
  seen_ = now;
  // With `lastSeconds` at 10, a step from 11 to 10 passes; 12 to 11 and 1 to 0 do not.
  if (!wentDown || now < 1 || now > lastSeconds) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) throw ContentError("AudioSource", "the countdown tick plays on an AudioSource beside it");
  source->PlayOneShot(now == 1 && finalTick ? finalTick : tick, volume);
}
