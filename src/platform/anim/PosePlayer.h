#pragma once
// Plays an Animator's pose clips on a figure built from primitives. A
// controller names a clip for some of its states ("poses"); while the
// Animator is in such a state its clip loops (or holds its end, for a clip
// that plays once), and a change of state crossfades from the old pose to
// the new one over `kFade` seconds, so walking blends into running as
// "Forward" rises.
//
// Pose clips move parts from where the scene put them (their rest pose):
//   - position keys are offsets from the rest position, in the parent's space;
//   - rotation keys (Euler degrees) turn the part in its own frame, about its
//     curve's "pivot" (a point in the part's own space, times its scale:
//     [0, 1, 0] is the top of a capsule, where a leg meets the hip);
//   - a curve that "follow"s another part moves with it, as a shoe moves
//     with its leg.
// So one walk clip serves every figure built alike, whatever its size.
#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Transform;

class PosePlayer {
 public:
  static constexpr float kFade = 0.25f;  // seconds

  // Shows `clip` (none: the rest pose) on the figure under `root`; `dt` is
  // the game time since the last call.
  void Play(Transform& root, AnimationClip* clip, float dt);
  // The figure back at rest, at once.
  void Rest(Transform& root);

 private:
  struct RestPose {
    Ref<Transform> part;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  struct Motion {
    Vector3 offset{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Vector3 pivot{0, 0, 0};  // in the part's own space
    std::string follow;
  };
  static float ClipTime(const AnimationClip& clip, float t);
  static Motion MotionOf(const AnimationClip* clip, const std::string& path, float t);
  // A part's rest pose, taken the first time it is animated; none when the
  // figure has no such part.
  const RestPose* RestOf(Transform& root, const std::string& path);
  // Where the rest pose of one part goes: turned by `turn` about `centre`,
  // then moved by `offset`, all in the parent's space.
  struct Rigid {
    Vector3 centre{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Vector3 offset{0, 0, 0};
  };
  static void Place(const RestPose& r, const Rigid& how);

  Ref<AnimationClip> current_, previous_;
  float time_ = 0, previousTime_ = 0, blend_ = 1;
  std::map<std::string, RestPose> rest_;
};
