/*
 * Turns a curve and a time into a pose by linear interpolation, leaving position or rotation unset
 * where the curve has no keys for it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

Vector3 AnimationClip::Evaluate(const std::vector<VectorKey>& keys, float time) {
  if (keys.empty()) return Vector3(0, 0, 0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time; the early returns leave one on each side. Keys at 1 and 3
  // with time 1.5 give f 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const VectorKey& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0 ? (time - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * f;
}

CurvePose AnimationClip::Sample(const ClipCurve& curve, float time) const {
  CurvePose pose;
  if (!curve.position.empty()) pose.position = Evaluate(curve.position, time);
  if (!curve.rotation.empty()) pose.rotation = Math::Euler(Evaluate(curve.rotation, time));
  return pose;
}
