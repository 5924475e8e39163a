/*
 * Turns one movement request a frame into a heading, a velocity and an animation value. Update
 * takes the direction queued by Move() if there is one, otherwise the axes while readInput is on,
 * flattens it and limits its length to 1. The turn, the velocity and the animation float come from
 * that one vector, so they agree within a frame. Move() stores its arguments and nothing more:
 * steady motion needs a call before each Update.
 */
#include "platform/character/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterBody.h"
#include "platform/render/Camera.h"

void RegisterThirdPersonCharacter() {
  ClassRegistry::Register<ThirdPersonCharacter>("ThirdPersonCharacter", [](ClassBuilder<ThirdPersonCharacter>& c) {
    c.Field("walkSpeed", &ThirdPersonCharacter::walkSpeed);
    c.Field("runSpeed", &ThirdPersonCharacter::runSpeed);
    c.Field("turnSpeed", &ThirdPersonCharacter::turnSpeed);
    c.Field("forwardDamping", &ThirdPersonCharacter::forwardDamping);
    c.Field("runKey", &ThirdPersonCharacter::runKey);
    c.Field("readInput", &ThirdPersonCharacter::readInput);
    c.Field("cameraTransform", &ThirdPersonCharacter::cameraTransform).Optional("without it she walks as seen from the main camera");
  });
}

namespace {
constexpr float kTurnSharpness = 12.0f;  // per second
constexpr float kSlowestTurn = 90.0f;    // degrees a second, so the last degrees do not crawl

const AnimatorParam kForward("Forward");

// Only a controller that has a float "Forward" hears it (others would warn).
void WriteForward(Animator* anim, float value) {
  if (anim && anim->runtimeAnimatorController && anim->HasParameter(kForward, AnimatorParameterType::Float))
    anim->SetFloat(kForward, value);
}
}  // namespace

void ThirdPersonCharacter::Move(const Vector3& worldDirection, bool run) {
  pending_ = worldDirection;
  pendingRun_ = run;
  hasPending_ = true;
}

// Zeroes forward_ at once, where Update would ease it down. The axes are not locked: with
// readInput on, the next Update reads them again.
void ThirdPersonCharacter::Halt() {
  hasPending_ = false;
  pending_ = Vector3(0);
  intent_ = Vector3(0);
  forward_ = 0;
  WriteForward(Own(animator_), 0);
}

Vector3 ThirdPersonCharacter::MoveFromInput(bool& run) const {
  float h = Input::GetAxis(InputAxis::Horizontal);
  float v = Input::GetAxis(InputAxis::Vertical);
  run = run_.Held(runKey);
  const Transform* cam = cameraTransform.get();
  if (!cam) {
    if (Camera* main = Camera::main()) cam = &main->transform();
  }
  Vector3 fwd = cam ? cam->forward() : Vector3(0, 0, 1);
  fwd.y = 0;
  // A camera looking straight down leaves nothing after flattening, and normalizing a zero vector
  // gives NaN, so world +Z stands in.
  if (glm::length(fwd) < 1e-4f) fwd = Vector3(0, 0, 1);
  fwd = glm::normalize(fwd);
  Vector3 right = glm::cross(Vector3(0, 1, 0), fwd);  // +X when looking along +Z
  return fwd * v + right * h;
}

void ThirdPersonCharacter::Update() {
  bool run = false;
  Vector3 move{0, 0, 0};
  if (hasPending_) {
    move = pending_;
    run = pendingRun_;
    // One Update spends the request. A queued zero vector still counts, and keeps the axes unread
    // for that frame.
    hasPending_ = false;
  } else if (readInput) {
    move = MoveFromInput(run);
  }
  move.y = 0;
  float pace = glm::length(move);
  // Axes at 1 and 1 give a length of about 1.41 and are scaled back to 1; a half push of 0.5 keeps
  // its half pace.
  if (pace > 1) {
    move /= pace;
    pace = 1;
  }
  intent_ = move;
  float dt = Time::deltaTime;
  CharacterBody* body = Own(body_);
  if (pace > 0.01f && dt > 0) {
    Vector3 dir = move / pace;
    Quaternion want = Math::LookRotation(dir);
    // At 60 frames a second and the default turnSpeed, 90 degrees off would ease by about 16 but
    // is capped at 9; 5 degrees off would ease by 0.9 and is raised to 1.5.
    float angle = Math::Angle(transform().forward(), dir);
    // Eases into the new heading (quick at first, gentle at the end), never
    // faster than turnSpeed.
    float step = std::min(turnSpeed * dt, std::max(angle * (1 - std::exp(-kTurnSharpness * dt)), kSlowestTurn * dt));
    Quaternion now = transform().rotation();
    transform().SetRotation(angle <= step ? want : glm::slerp(now, want, step / angle));
  }
  Vector3 velocity = move * (run ? runSpeed : walkSpeed);
  if (body)
    body->SimpleMove(velocity);
  else
    transform().SetPosition(transform().position() + velocity * dt);

  float target = pace * (run ? 1.0f : 0.5f);
  forward_ = Math::MoveTowards(forward_, target, forwardDamping * dt);
  WriteForward(Own(animator_), forward_);
}
