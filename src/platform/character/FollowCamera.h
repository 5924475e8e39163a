#pragma once
// The third-person camera on the mother. It orbits a point at her head
// height (`lookHeight` above her feet) at `distance`, turned by the look axes
// ("Look X", "Look Y": the mouse while it drags the view or the cursor is
// locked, the gamepad's right stick, the touch look pad) within the pitch
// limits, and zooms with "Mouse ScrollWheel" (the wheel or a pinch) within
// the distance limits.
//
// The camera never turns because she turns: walking sideways or towards the
// camera leaves the view alone. Only while the player asks her to go forward
// (away from the camera, within `recenterWithin` degrees; a slide along a
// wall does not count, what was asked for does) does it ease round behind
// her, at most `recenterSpeed` degrees a second, and not for `lookPause`
// seconds after the player turned the view by hand. The limit is narrower
// than a diagonal key pair, so W with D never turns the view into a circle.
//
// It never looks through a wall: when a collider stands between her and the
// camera, the camera looks from higher up, over the wall (the house has no
// ceiling), and only where that does not clear it comes in front of the wall.
// Whatever still stands in the lines of sight to her, from her shoes to her
// head (a wall's end, lamp shades, tall furniture), fades to
// `occluderOpacity` at once while it is in the way and comes back gently
// once it is out of the way. `lockKey` locks the cursor for mouse look; Escape frees it.
// Runs after the movers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/character/OccluderFade.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

class ThirdPersonCharacter;

class FollowCamera : public Behaviour {
 public:
  Ref<Transform> target;
  // The starting place, in her turn (yaw) frame: it gives the starting
  // distance and pitch, the camera behind her.
  Vector3 offset{0, 2.4f, -3.6f};
  float lookHeight = 1.3f;
  float followSharpness = 6.0f;  // how fast the orbit centre follows her, per second; 0 = snap
  bool followTurn = true;        // ease round behind her while she walks forward
  float minDistance = 2.0f, maxDistance = 12.0f;
  float minPitch = 10.0f, maxPitch = 75.0f;  // degrees looking down
  float lookSpeed = 3.0f;       // degrees per look-axis unit
  float zoomSpeed = 10.0f;      // metres per wheel unit (one wheel notch is 0.1)
  float recenterSpeed = 60.0f;  // degrees a second at most
  float recenterWithin = 30.0f;
  float lookPause = 1.5f;       // seconds
  float wallMargin = 0.3f;      // metres kept between the camera and a wall
  bool fadeOccluders = true;
  float figureHeight = 1.75f;  // metres: what must stay in view, from her feet up
  float occluderOpacity = 0.25f;  // 0 cuts what hides her away altogether
  std::string keepShownTag;       // what carries this tag (or is below it) is never faded
  std::string lockKey = "l";

  void Start() override;
  void Update() override;
  void OnDisable() override { fade_.Clear(); }
  void OnDestroy() override { fade_.Clear(); }
  // Puts the camera at its resting place at once.
  void Snap();

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }        // as the player set it
  float shownPitch() const { return shownPitch_; }
  float distance() const { return distance_; }
  // Turns the orbit (degrees), within the limits.
  void SetOrbit(float yawDegrees, float pitchDegrees);
  void SetDistance(float metres);
  // The point the camera looks at.
  Vector3 pivot() const { return pivot_; }
  size_t fadedCount() const { return fade_.fadedCount(); }

 private:
  void FromOffset();
  void ReadLook(float dt);
  void Recenter(float dt, const Vector3& herMove);
  // The view direction from the orbit angles.
  Vector3 ViewDirection(float pitchDegrees) const;
  // How far from the pivot the camera may go along -view before a wall.
  float ClearDistance(const Vector3& back, float want) const;
  float CastClearDistance(const Vector3& back, float want) const;
  void Place(float dt);

  float yaw_ = 0, pitch_ = 30, distance_ = 5;
  float clear_ = 5;         // the distance actually kept (walls pull it in)
  float shownPitch_ = 30;   // the pitch actually shown (raised to see over a wall)
  Vector3 pivot_{0, 0, 0};
  Vector3 lastTarget_{0, 0, 0};
  float sinceLook_ = 1e9f;
  bool started_ = false;
  OccluderFade fade_;
  std::vector<Vector3> sight_;  // the points of her the sight lines go to, kept between frames
  NamedKey lockKey_;
  Ref<ThirdPersonCharacter> walker_;  // her steering, when she has one: what the player asks for
  // The last frame's clearance rays: while nothing in the world moved, the
  // same ray finds the same wall, so it is not cast again.
  struct ClearRay {
    Vector3 from, back;
    float want, margin, result;
    const Transform* her;
  };
  mutable std::array<ClearRay, 4> clearRays_{};
  mutable size_t clearRayCount_ = 0, clearRayNext_ = 0;
  mutable uint64_t clearRaysLayout_ = ~0ull;
};
