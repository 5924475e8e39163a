/*
 * Converts between world, viewport and screen space and builds the matrices for drawing. Rays,
 * projected points and the projection matrix all take their angle from fieldOfViewNow and their
 * shape from aspect, so picking agrees with the picture on portrait screens too. Both are worked
 * out from the current screen size on each call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/World.h"

void RegisterCamera() {
  ClassRegistry::Register<Camera>("Camera", [](ClassBuilder<Camera>& c) {
    c.Field("enabled", &Camera::enabled);
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("nearClipPlane", &Camera::nearClipPlane);
    c.Field("farClipPlane", &Camera::farClipPlane);
    c.Field("backgroundColor", &Camera::backgroundColor);
  });
}

namespace {

float TanHalfFov(float fov) { return std::tan(0.5f * fov * Math::Deg2Rad); }
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Runtime::Get().kinds().Of<Camera>())
    if (c->CompareTag("MainCamera") && c->active()) return c;
  return nullptr;
}

float Camera::aspect() {
  const int w = Application::screenWidth, h = Application::screenHeight;
  return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

// Dividing the half-angle's tangent by the aspect keeps the horizontal extent of a square screen.
// With 60 degrees, aspect 0.75 gives about 75; aspect 0.5 gives about 98, capped to 90. The outer
// max keeps a fieldOfView already above the cap from being narrowed.
float Camera::fieldOfViewNow() const {
  const float a = aspect();
  if (a >= 1.0f) return fieldOfView;
  const float widened = 2.0f * std::atan(TanHalfFov(fieldOfView) / a) * Math::Rad2Deg;
  return std::max(fieldOfView, std::min(widened, kWidestPortraitFieldOfView));
}

bool Camera::active() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const float t = TanHalfFov(fieldOfViewNow());
  // Direction in camera space to the viewport point on the plane z = 1.
  const Vector3 local((2.0f * v.x - 1.0f) * t * aspect(), (2.0f * v.y - 1.0f) * t, 1.0f);
  const Quaternion rot = transform().rotation();
  Ray r;
  // local.z is 1, so scaling by nearClipPlane puts the origin exactly on the near plane. The
  // viewport centre (0.5, 0.5) gives local (0, 0, 1), straight ahead.
  r.origin = transform().position() + rot * (local * nearClipPlane);
  r.direction = glm::normalize(rot * local);
  return r;
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  // At least 1, so a screen without a size yet does not divide by zero.
  const float w = static_cast<float>(std::max(1, Application::screenWidth));
  const float h = static_cast<float>(std::max(1, Application::screenHeight));
  return ViewportPointToRay({s.x / w, s.y / h, s.z});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float t = TanHalfFov(fieldOfViewNow());
  // A point level with the camera has no projection; the centre is returned instead of dividing by
  // almost zero. Behind the camera z is negative and x and y come out mirrored, so callers must
  // look at z.
  if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
  const float x = local.x / (local.z * t * aspect());
  const float y = local.y / (local.z * t);
  return {0.5f * x + 0.5f, 0.5f * y + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Application::screenWidth), v.y * static_cast<float>(Application::screenHeight), v.z};
}

glm::mat4 Camera::ViewMatrix() const {
  // Built from position and rotation only, so the object's scale does not distort the view.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfViewNow() * Math::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}
