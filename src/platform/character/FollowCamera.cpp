#include "platform/character/FollowCamera.h"

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

static const bool registered = ClassRegistry::Register<FollowCamera>("FollowCamera", [](ClassBuilder<FollowCamera>& c) {
  c.Field("target", &FollowCamera::target).Required();
  c.Field("offset", &FollowCamera::offset);
  c.Field("lookHeight", &FollowCamera::lookHeight);
  c.Field("followSharpness", &FollowCamera::followSharpness);
  c.Field("followTurn", &FollowCamera::followTurn);
  c.Order(100);  // after the characters have moved
});

Vector3 FollowCamera::Desired() const {
  const Transform& t = *target;
  Vector3 o = offset;
  if (followTurn) {
    Vector3 f = t.forward();
    f.y = 0;
    if (glm::length(f) > 1e-4f) o = Math::LookRotation(glm::normalize(f)) * offset;
  }
  return t.position() + o;
}

void FollowCamera::Start() { Snap(); }

void FollowCamera::Snap() {
  transform().SetPosition(Desired());
  transform().LookAt(target->position() + Vector3(0, lookHeight, 0));
}

void FollowCamera::Update() {
  float dt = Time::deltaTime;
  if (dt <= 0) return;
  Vector3 want = Desired();
  float k = followSharpness <= 0 ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
  transform().SetPosition(transform().position() + (want - transform().position()) * k);
  transform().LookAt(target->position() + Vector3(0, lookHeight, 0));
}
