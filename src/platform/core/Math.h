#pragma once
// Vector and rotation types of the scene. The world uses +X right, +Y up,
// +Z forward; Euler angles are degrees applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

using Vector3 = glm::vec3;
using Vector2 = glm::vec2;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace Math {
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward axis points along `forward`, keeping `up` as the up hint.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Angle(const Vector3& a, const Vector3& b);  // degrees between two directions
float Distance(const Vector3& a, const Vector3& b);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
std::string ToString(const Vector3& v);
}  // namespace Math
