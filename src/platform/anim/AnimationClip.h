#pragma once
// A legacy clip: keyframed local position and rotation (Euler degrees) of the
// animated object and of children named by path, over `length` seconds.
// Between keys values move in a straight line; before the first and after the
// last key they hold.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

enum class ClipWrap { Once, Loop, Clamp };

struct VectorKey {
  float time = 0;
  Vector3 value{0, 0, 0};
};

struct ClipCurve {
  std::string path;  // relative to the Animation's object; "" is the object itself
  std::vector<VectorKey> position;  // sorted by time; empty: position not animated
  std::vector<VectorKey> rotation;  // Euler degrees, interpolated per angle
  // Used by pose clips (PosePlayer.h): the point the part turns about, in its
  // own space times its scale, and the part it moves with instead.
  Vector3 pivot{0, 0, 0};
  std::string follow;
};

struct CurvePose {
  std::optional<Vector3> position;
  std::optional<Quaternion> rotation;
};

class AnimationClip : public Asset {
 public:
  float length = 1;
  ClipWrap wrap = ClipWrap::Once;
  std::vector<ClipCurve> curves;

  static Vector3 Evaluate(const std::vector<VectorKey>& keys, float time);
  // The pose of one curve at `time` seconds.
  CurvePose Sample(const ClipCurve& curve, float time) const;
};
