#pragma once
// Walks and turns a character from the move axes, relative to the camera:
// "Vertical" goes along the camera's view (flattened onto the floor),
// "Horizontal" to its right. Holding the run key runs. The character turns
// toward where she walks and writes her animation float "Forward": 0
// standing, about 0.5 walking, 1 running. Needs a CharacterBody on the same
// object; the Animator is optional.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

class Animator;
class CharacterBody;

class ThirdPersonCharacter : public Behaviour {
 public:
  float walkSpeed = 1.8f;    // metres a second
  float runSpeed = 3.6f;
  float turnSpeed = 540.0f;  // degrees a second
  float forwardDamping = 6.0f;  // how fast "Forward" follows the pace (per second)
  std::string runKey = "left shift";
  bool readInput = true;     // off: only Move() drives her (scripts, autoplay)
  Ref<Transform> cameraTransform;  // empty: the main camera

  // Moves her this frame in a world direction (its length, at most 1, is
  // the pace), as the axes would.
  void Move(const Vector3& worldDirection, bool run);
  float forward() const { return forward_; }
  // Where she was asked to go in the last frame (world, flat, length the
  // pace): what the player meant, before walls turned it into a slide.
  Vector3 intent() const { return intent_; }
  // Stands her still at once: no pending move, "Forward" back to 0.
  void Halt();

  void Update() override;

 private:
  Vector3 MoveFromInput(bool& run) const;
  Vector3 pending_{0, 0, 0};
  bool pendingRun_ = false;
  bool hasPending_ = false;
  float forward_ = 0;
  Vector3 intent_{0, 0, 0};
  // Her own components, found again only once they are gone.
  template <class T>
  T* Own(Ref<T>& kept) {
    if (!kept) kept.Set(GetComponent<T>());
    return kept.get();
  }
  Ref<Animator> animator_;
  Ref<CharacterBody> body_;
  mutable NamedKey run_;
};
