#pragma once
// World pose of an object, read in one walk up its parents, and the
// conversions between the game's math types and the physics library's.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletIncludes.h"

struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool operator==(const Pose& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale;
  }
  bool operator!=(const Pose& o) const { return !(*this == o); }
};

Pose WorldPose(const Transform& t);

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
// The pose of a shape offset by `center` (already scaled) in the object's frame.
inline btTransform ShapeTransform(const Pose& p, const Vector3& center) {
  return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * center));
}
