/*
 * Turns the body's speed over the ground into evenly spaced sounds. Update adds up the distance
 * walked and, when it reaches the stride for the current speed, calls Step, which looks for the
 * floor below and plays the next clip. The distance and the clip index carry over from frame to
 * frame, so the rhythm follows her path and not the frame rate.
 */
#include "house/Footsteps.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "house/FloorSurface.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"

void RegisterFootsteps() {
  ClassRegistry::Register<Footsteps>("Footsteps", [](ClassBuilder<Footsteps>& c) {
    c.Field("defaultSteps", &Footsteps::defaultSteps).Optional("she walks silently where a floor has no steps of its own");
    c.Field("walkSpeed", &Footsteps::walkSpeed);
    c.Field("runSpeed", &Footsteps::runSpeed);
    c.Field("walkStride", &Footsteps::walkStride);
    c.Field("runStride", &Footsteps::runStride);
    c.Field("walkVolume", &Footsteps::walkVolume);
    c.Field("runVolume", &Footsteps::runVolume);
    c.Field("maxSpeed", &Footsteps::maxSpeed);
  });
}

void Footsteps::Update() {
  const float dt = Time::deltaTime;
  CharacterBody* body = body_.Of(gameObject());
  if (dt <= 0 || !body) return;
  const Vector3 v = body->velocity();
  const float speed = std::sqrt(v.x * v.x + v.z * v.z);
  // Below half of walkSpeed she counts as standing: under 0.5 m/s with the default values.
  if (!body->isGrounded() || speed < walkSpeed * 0.5f || speed > maxSpeed) {
    // The first step after a halt comes half a stride into the walk.
    travelled_ = walkStride * 0.5f;
    return;
  }
  // 0 at walking speed or below, 1 at running speed or above. With the defaults 2.4 m/s gives 0.5,
  // so a stride of 0.9 m and a volume of 0.725. The comparison keeps equal speeds from dividing by
  // zero.
  const float run = runSpeed > walkSpeed ? std::clamp((speed - walkSpeed) / (runSpeed - walkSpeed), 0.0f, 1.0f) : 0;
  const float stride = walkStride + (runStride - walkStride) * run;
  travelled_ += speed * dt;
  if (travelled_ < stride) return;
  // The overshoot counts towards the next step: 0.95 m on a 0.9 m stride leaves 0.05 m. A frame
  // long enough for several strides still makes one sound.
  travelled_ = std::fmod(travelled_, stride);
  Step(walkVolume + (runVolume - walkVolume) * run);
}

void Footsteps::Step(float volume) {
  // The floor is what lies under her feet, looked for from knee height down.
  const Vector3 feet = transform().position();
  RaycastHit hit;
  const Array<Ref<AudioClip>>* clips = &defaultSteps;
  // The ray starts 0.4 m up and is 0.8 m long, so it ends 0.4 m below her position.
  if (Physics::Raycast(feet + Vector3(0, 0.4f, 0), Vector3(0, -1, 0), hit, 0.8f) && hit.gameObject)
    if (FloorSurface* floor = FloorSurface::Of(*hit.gameObject); floor && floor->steps.Length() > 0)
      clips = &floor->steps;
  if (clips->Length() == 0) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) throw ContentError("AudioSource", "Footsteps plays on the mother's AudioSource, and she has none");
  // The index outlives a change of floor, and the new floor may have fewer clips, so it is wrapped
  // before use.
  nextClip_ %= clips->Length();
  source->PlayOneShot((*clips)[nextClip_++], volume);
  ++stepCount_;
}
