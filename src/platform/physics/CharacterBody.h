#pragma once
// The mother's body: an upright capsule moved only by Move. It walks on
// floors, climbs steps up to `stepOffset`, slides along walls and furniture
// and never passes through them; an edge she meets nearly head-on but only
// just (a door frame, a counter's end) she steps round. It counts as a collider: trigger volumes
// report it entering and leaving with her object.
//
// Gravity is the mover's job: Move goes exactly where it is told unless
// something is in the way. SimpleMove is the easy way for walkers: it takes
// a horizontal speed and adds gravity itself.
#include <cstdint>

#include "platform/physics/Collider.h"

enum CollisionFlags : int {
  CollidedNone = 0,
  CollidedSides = 1,
  CollidedAbove = 2,
  CollidedBelow = 4,
};

class CharacterBody : public Collider {
 public:
  CharacterBody() { center = {0, 0.9f, 0}; }  // her origin is at her feet

  float radius = 0.3f;
  float height = 1.8f;  // end to end
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
  float skinWidth = 0.02f;   // gap kept to what she touches
  // Walking nearly straight into an edge that reaches at most this far
  // past her middle (metres), she steps round it rather than stopping dead.
  float cornerRounding = 0.3f;

  // Moves by `delta` (world units) and returns what was hit (CollisionFlags).
  int Move(const Vector3& delta);
  // Walks at `speed` (its vertical part ignored) for this frame's time and
  // falls under gravity; returns whether she stands on the ground.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }  // of the last move

  ShapeDesc Describe(const Vector3& scale) const override;
  bool IsCharacter() const override { return true; }

 private:
  friend class PhysicsEngine;
  bool grounded_ = false;
  int flags_ = CollidedNone;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;
  // The last move and where it ended. The same move asked for again from
  // the same place, in a world where nothing moved since, ends there again
  // (she stands still, pressed to the floor): it is not worked out anew.
  struct LastMove {
    bool valid = false;
    uint64_t layout = 0;
    Vector3 from{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 delta{0, 0, 0};
    bool grounded = false;
    float radius = 0, height = 0, stepOffset = 0, slopeLimit = 0, skinWidth = 0, cornerRounding = 0;
    Vector3 center{0, 0, 0};
    // What it gave.
    Vector3 to{0, 0, 0};
    int flags = CollidedNone;
    bool groundedAfter = false;
    // The same move from the same place, in the same world.
    bool Repeats(const LastMove& o) const {
      return valid && o.valid && layout == o.layout && from == o.from && rotation == o.rotation && delta == o.delta &&
             grounded == o.grounded && radius == o.radius && height == o.height && stepOffset == o.stepOffset &&
             slopeLimit == o.slopeLimit && skinWidth == o.skinWidth && cornerRounding == o.cornerRounding &&
             center == o.center;
    }
  };
  LastMove lastMove_;
};
