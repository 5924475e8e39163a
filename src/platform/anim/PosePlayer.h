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
//
// Which parts the two clips move, and with which curves, is worked out once
// when the clips shown change (a change of state, the end of a fade); a
// frame in between only samples the curves and places the parts, with no
// look-up by name and no allocation.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  // Where the rest pose of one part goes: turned by `turn` about `centre`,
  // then moved by `offset`, all in the parent's space.
  struct Rigid {
    Vector3 centre{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Vector3 offset{0, 0, 0};
    bool operator==(const Rigid&) const = default;
  };
  // What a part was last placed by, and where that left it: placed by the
  // same again while it is still there, it would stay as it is.
  struct Placed {
    bool valid = false;
    Rigid how;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
  };
  struct RestPose {
    Ref<Transform> part;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Placed placed{};
  };
  // The turn a track's curves gave last, with what it was made from: while a
  // part's rotation keys hold still (the arms of a figure at rest), the same
  // inputs give the same turn without the trigonometry again.
  struct TurnMemo {
    bool valid = false;
    bool hasBefore = false, hasNow = false;
    Vector3 before{0, 0, 0}, now{0, 0, 0};  // Euler degrees of each clip's curve
    float weight = 0;
    Quaternion turn{1, 0, 0, 0};  // as seen from the parent
  };
  // One part that a clip shown moves, in the order of the parts' paths.
  struct Track {
    RestPose* rest = nullptr;
    const ClipCurve* before = nullptr;  // its curve in the clip faded from, if any
    const ClipCurve* now = nullptr;     // in the clip shown, if any
    bool follows = false;               // moves with its leader instead
    int leader = -1;                    // index of the track it follows; -1: none
    bool placed = false;                // this frame, by its own curves
    Rigid how;
    TurnMemo memo;
  };
  // What the plan was made for: a clip's identity and its curves.
  struct ClipKey {
    uint64_t id = 0;
    const ClipCurve* curves = nullptr;
    size_t count = 0;
    bool operator==(const ClipKey&) const = default;
  };
  static ClipKey KeyOf(const AnimationClip* clip);
  static float ClipTime(const AnimationClip& clip, float t);
  static Vector3 OffsetOf(const ClipCurve* curve, float at);
  static bool HasTurn(const ClipCurve* curve) { return curve && !curve->rotation.empty(); }
  // The part's own turn from the two clips' Euler angles, seen from its parent.
  static Quaternion TurnOf(const RestPose& r, const TurnMemo& in);
  // A part's rest pose, taken the first time it is animated; its part is
  // missing when the figure has no such part.
  RestPose& RestOf(Transform& root, const std::string& path);
  static void Place(RestPose& r, const Rigid& how);
  void Plan(Transform& root, const AnimationClip* now, const AnimationClip* before);

  Ref<AnimationClip> current_, previous_;
  float time_ = 0, previousTime_ = 0, blend_ = 1;
  std::map<std::string, RestPose> rest_;  // map nodes stay put for the tracks' pointers
  std::vector<Track> tracks_;
  std::vector<RestPose*> idle_;  // parts taken before that no clip shown moves: kept at rest
  ClipKey plannedNow_, plannedBefore_;
  bool planned_ = false;
};
