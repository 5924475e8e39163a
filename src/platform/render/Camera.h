#pragma once
// A perspective camera looking along its object's forward axis (+Z).
// Viewport points run 0..1 from the bottom-left corner of the screen; screen
// points are pixels from the bottom-left (the GUI uses top-left pixels; flip
// y with Application::screenHeight when mixing the two).
#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

class Camera : public Component {
 public:
  bool enabled = true;
  float fieldOfView = 60.0f;  // vertical, degrees, on a landscape screen
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The first enabled camera on an object tagged "MainCamera" that is active
  // in the hierarchy; nullptr when there is none. Look it up each frame.
  static Camera* main();

  // Width over height of the screen the game draws to.
  static float aspect();
  // The widest vertical field of view a portrait screen gets.
  static constexpr float kWidestPortraitFieldOfView = 90.0f;
  // The vertical field of view drawn now. On a portrait screen it widens so
  // the picture keeps the width a square screen would show (up to
  // kWidestPortraitFieldOfView): a phone held upright still sees the room,
  // not a slit of it.
  float fieldOfViewNow() const;

  // The ray from the near plane through a viewport point (z is ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  // x, y in viewport units; z is the distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  // For the front end: world to camera space (camera looking along +Z) and
  // camera space to clip space at the current aspect.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  bool active() const;
};
