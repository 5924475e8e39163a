#include "platform/character/FollowCamera.h"

#include "platform/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

void RegisterFollowCamera() {
  ClassRegistry::Register<FollowCamera>("FollowCamera", [](ClassBuilder<FollowCamera>& c) {
    c.Field("target", &FollowCamera::target).Required();
    c.Field("offset", &FollowCamera::offset);
    c.Field("lookHeight", &FollowCamera::lookHeight);
    c.Field("followSharpness", &FollowCamera::followSharpness);
    c.Field("followTurn", &FollowCamera::followTurn);
    c.Field("minDistance", &FollowCamera::minDistance);
    c.Field("maxDistance", &FollowCamera::maxDistance);
    c.Field("minPitch", &FollowCamera::minPitch);
    c.Field("maxPitch", &FollowCamera::maxPitch);
    c.Field("lookSpeed", &FollowCamera::lookSpeed);
    c.Field("zoomSpeed", &FollowCamera::zoomSpeed);
    c.Field("recenterSpeed", &FollowCamera::recenterSpeed);
    c.Field("recenterWithin", &FollowCamera::recenterWithin);
    c.Field("lookPause", &FollowCamera::lookPause);
    c.Field("wallMargin", &FollowCamera::wallMargin);
    c.Field("fadeOccluders", &FollowCamera::fadeOccluders);
    c.Field("figureHeight", &FollowCamera::figureHeight);
    c.Field("occluderOpacity", &FollowCamera::occluderOpacity);
    c.Field("keepShownTag", &FollowCamera::keepShownTag);
    c.Field("lockKey", &FollowCamera::lockKey);
    c.Order(100);  // after the characters have moved
  });
}

namespace {
constexpr float kFadePerSecond = 4.0f;   // an occluder out of the way comes back in a quarter second
constexpr float kShoes = 0.2f;           // metres: the lowest of her that must be seen
constexpr float kSightStep = 0.3f;       // metres between the sight lines up her figure
constexpr float kClearOutSpeed = 4.0f;   // metres a second back out once a wall is passed
constexpr float kWalking = 0.3f;         // metres a second: slower is standing about
constexpr float kTeleport = 2.0f;       // metres in one frame: she was put there, not walked
constexpr float kCraneTop = 85.0f;       // degrees: the steepest look over a wall
constexpr float kCraneStep = 5.0f;
constexpr float kCraneDownSpeed = 40.0f;  // degrees a second back to the player's pitch

// The signed angle (degrees) that turns a onto b, both in -180..180.
float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

float YawOf(const Vector3& v) { return std::atan2(v.x, v.z) * Math::Rad2Deg; }
}  // namespace

void FollowCamera::FromOffset() {
  const Transform& t = *target;
  Vector3 f = t.forward();
  f.y = 0;
  const float herYaw = glm::length(f) > 1e-4f ? YawOf(f) : 0.0f;
  const Vector3 flat(offset.x, 0, offset.z);
  const float back = glm::length(flat);
  const float up = offset.y - lookHeight;
  yaw_ = herYaw + (back > 1e-4f ? YawOf(-flat) : 0.0f);
  pitch_ = Math::Clamp(std::atan2(up, back) * Math::Rad2Deg, minPitch, maxPitch);
  distance_ = Math::Clamp(std::sqrt(back * back + up * up), minDistance, maxDistance);
}

void FollowCamera::SetOrbit(float yawDegrees, float pitchDegrees) {
  yaw_ = std::fmod(yawDegrees, 360.0f);
  pitch_ = Math::Clamp(pitchDegrees, minPitch, maxPitch);
}

void FollowCamera::SetDistance(float metres) { distance_ = Math::Clamp(metres, minDistance, maxDistance); }

Vector3 FollowCamera::ViewDirection(float pitchDegrees) const {
  const float y = yaw_ * Math::Deg2Rad, p = pitchDegrees * Math::Deg2Rad;
  return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

void FollowCamera::Start() {
  walker_ = target->gameObject().GetComponent<ThirdPersonCharacter>();
  FromOffset();
  started_ = true;
  if (fadeOccluders) fade_.Gather(target.get(), keepShownTag);
  Snap();
}

void FollowCamera::Snap() {
  pivot_ = target->position() + Vector3(0, lookHeight, 0);
  lastTarget_ = target->position();
  Place(0);
}

float FollowCamera::ClearDistance(const Vector3& back, float want) const {
  const Transform* her = target.get();
  const uint64_t layout = Physics::LayoutVersion();
  if (layout != clearRaysLayout_) {
    clearRaysLayout_ = layout;
    clearRayCount_ = 0;
  }
  for (size_t i = 0; i < clearRayCount_; ++i) {
    const ClearRay& r = clearRays_[i];
    if (r.from == pivot_ && r.back == back && r.want == want && r.margin == wallMargin && r.her == her) return r.result;
  }
  const float result = CastClearDistance(back, want);
  clearRays_[clearRayNext_] = {pivot_, back, want, wallMargin, result, her};
  clearRayNext_ = (clearRayNext_ + 1) % clearRays_.size();
  clearRayCount_ = std::max(clearRayCount_, clearRayNext_ == 0 ? clearRays_.size() : clearRayNext_);
  return result;
}

float FollowCamera::CastClearDistance(const Vector3& back, float want) const {
  // Cast from her head out to where the camera wants to be; her own body
  // and what she carries do not count, so cast again from beyond them.
  Vector3 from = pivot_;
  float travelled = 0;
  const Transform* her = target.get();
  for (int tries = 0; tries < 4; ++tries) {
    RaycastHit hit;
    const float left = want + wallMargin - travelled;
    if (left <= 0 || !Physics::Raycast(from, back, hit, left)) return want;
    const GameObject* o = hit.gameObject.get();
    bool hers = false;
    for (const Transform* t = o ? &o->transform() : nullptr; t && her; t = t->parent())
      if (t == her) hers = true;
    if (!hers) return std::max(0.0f, travelled + hit.distance - wallMargin);
    travelled += hit.distance + 0.01f;
    from = pivot_ + back * travelled;
  }
  return want;
}

void FollowCamera::ReadLook(float dt) {
  if (!lockKey.empty() && lockKey_.Down(lockKey)) {
    const bool lock = Cursor::lockState != CursorLockMode::Locked;
    Cursor::lockState = lock ? CursorLockMode::Locked : CursorLockMode::None;
    Cursor::visible = !lock;
  }
  if (Cursor::lockState == CursorLockMode::Locked && Input::GetKeyDown(KeyCode::Escape)) {
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
  }
  const float lx = Input::GetAxis(InputAxis::LookX), ly = Input::GetAxis(InputAxis::LookY);
  if (lx != 0 || ly != 0) {
    SetOrbit(yaw_ + lx * lookSpeed, pitch_ - ly * lookSpeed);
    sinceLook_ = 0;
  } else {
    sinceLook_ += dt;
  }
  const float wheel = Input::GetAxis(InputAxis::MouseScrollWheel);
  if (wheel != 0) SetDistance(distance_ - wheel * zoomSpeed);  // rolling away comes closer
}

void FollowCamera::Recenter(float dt, const Vector3& herMove) {
  if (!followTurn || sinceLook_ < lookPause || dt <= 0) return;
  // What the player asked for counts, not where the walls let her go: held
  // sideways along a slanting wall she slides half forward, and easing
  // round then would turn the keys' meaning under the player's fingers.
  Vector3 v(herMove.x, 0, herMove.z);
  if (const ThirdPersonCharacter* walker = walker_.get(); walker && walker->isActiveAndEnabled()) {
    const Vector3 asked = walker->intent();
    if (glm::length(asked) < 0.1f) return;
    v = asked;
  } else if (glm::length(v) < kWalking * dt) {
    return;
  }
  // Only while she goes away from the camera: sideways, towards it or
  // turning on the spot leaves the view where the player put it.
  const float off = DeltaAngle(yaw_, YawOf(v));
  if (std::fabs(off) > recenterWithin) return;
  // Slow near behind her, so it settles without a jerk.
  const float rate = recenterSpeed * Math::Clamp01(std::fabs(off) / 20.0f);
  const float step = rate * dt;
  yaw_ += std::fabs(off) <= step ? off : std::copysign(step, off);
}

void FollowCamera::Place(float dt) {
  // A wall between her and the camera: look from higher up, over its top
  // (the house has no ceiling), as far as kCraneTop; only when even that
  // does not clear it does the camera come in, in front of the wall.
  float needed = pitch_;
  float want = ClearDistance(-ViewDirection(needed), distance_);
  while (want < distance_ - 0.01f && needed < kCraneTop) {
    needed = std::min(needed + kCraneStep, kCraneTop);
    want = ClearDistance(-ViewDirection(needed), distance_);
  }
  if (want < distance_ - 0.01f && ClearDistance(-ViewDirection(pitch_), distance_) >= want) needed = pitch_;
  // Up at once (the wall is in the way now), back down gently.
  shownPitch_ = needed >= shownPitch_ || dt <= 0 ? needed : std::max(needed, shownPitch_ - kCraneDownSpeed * dt);
  const Vector3 view = ViewDirection(shownPitch_);
  want = ClearDistance(-view, distance_);
  // Walls pull the camera in at once; it goes back out gently.
  clear_ = want < clear_ || dt <= 0 ? want : std::min(want, clear_ + kClearOutSpeed * dt);
  const Vector3 eye = pivot_ - view * clear_;
  transform().SetPosition(eye);
  transform().SetRotation(Math::LookRotation(view));
  if (fadeOccluders) {
    // All of her counts, from her shoes to the top of her head, a few
    // hand's widths apart so that nothing thin slips between the lines;
    // where she is now, not the pivot that eases after her.
    const Vector3 feet = target->position();
    sight_.clear();
    for (float h = kShoes; h < figureHeight; h += kSightStep) sight_.push_back(feet + Vector3(0, h, 0));
    sight_.push_back(feet + Vector3(0, figureHeight, 0));
    fade_.Update(eye, sight_, occluderOpacity, kFadePerSecond, dt <= 0 ? 1.0f : dt);
  }
}

void FollowCamera::Update() {
  if (!started_) return;
  const float dt = Time::deltaTime;
  if (dt <= 0) return;
  ReadLook(Time::unscaledDeltaTime);
  const Vector3 now = target->position();
  if (glm::length(now - lastTarget_) > kTeleport) {
    // Placed somewhere else (a level's start, a step of the story): be
    // behind her there at once rather than sweep across the house.
    FromOffset();
    Snap();
    return;
  }
  Recenter(dt, now - lastTarget_);
  lastTarget_ = now;
  const Vector3 want = now + Vector3(0, lookHeight, 0);
  const float k = followSharpness <= 0 ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
  pivot_ += (want - pivot_) * k;
  Place(dt);
}
