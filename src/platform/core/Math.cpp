/*
 * Builds rotations from degrees and reads them back. Both Euler overloads end in three AngleAxis
 * turns, and EulerAngles undoes them by way of the rotation matrix. Inputs that have no direction
 * or would leave a function's domain are caught by small thresholds and clamps, so the helpers
 * that have them return a plain value instead of NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Math {

// The axis may have any length except zero: it is normalized here, and a zero vector would give
// NaN.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z) {
  // A quaternion product acts from right to left, so the Z turn is applied first and the Y turn
  // last.
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 on the next line.
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to 360 in a float, which would break the
  // half-open range.
  if (w >= 359.9999f) w = 0;
  return w;
}

Vector3 EulerAngles(const Quaternion& q) {
  // Rotation matrix of R = Ry * Rx * Rz; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  float m12 = m[2][1];  // row 1, col 2
  float sx = -m12;
  // Rounding can push the entry just past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Both atan2 arguments carry the factor cos x, which cancels out. Beyond about 89.2 degrees of X
  // that factor is too close to zero to divide the turn between Y and Z.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward;
  if (glm::length(f) < 1e-6f) return Quaternion(1, 0, 0, 0);
  f = glm::normalize(f);
  Vector3 u = up;
  // With up = +Y and forward = +Z this gives +X, the right axis; swapping the operands would
  // mirror the basis.
  Vector3 r = glm::cross(u, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight up or down: pick any right axis.
    r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  }
  r = glm::normalize(r);
  // The hint need not be perpendicular to forward, so up is rebuilt from the two unit axes.
  u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& a, const Vector3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0;
  float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * Rad2Deg;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot: from 9 towards 10 by 3 gives 10, while from
  // 0 it gives 3. A negative maxDelta moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

std::string ToString(const Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace Math
