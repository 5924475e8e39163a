#include "platform/anim/PosePlayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/GameObject.h"

float PosePlayer::ClipTime(const AnimationClip& clip, float t) {
  if (clip.length <= 0) return 0;
  if (clip.wrap == ClipWrap::Loop) return std::fmod(std::max(t, 0.0f), clip.length);
  return Math::Clamp(t, 0, clip.length);
}

PosePlayer::Motion PosePlayer::MotionOf(const AnimationClip* clip, const std::string& path, float t) {
  Motion m;
  if (!clip) return m;
  for (const ClipCurve& c : clip->curves) {
    if (c.path != path) continue;
    const float at = ClipTime(*clip, t);
    if (!c.position.empty()) m.offset = AnimationClip::Evaluate(c.position, at);
    if (!c.rotation.empty()) m.turn = Math::Euler(AnimationClip::Evaluate(c.rotation, at));
    m.pivot = c.pivot;
    m.follow = c.follow;
    return m;
  }
  return m;
}

const PosePlayer::RestPose* PosePlayer::RestOf(Transform& root, const std::string& path) {
  auto it = rest_.find(path);
  if (it != rest_.end()) return it->second.part ? &it->second : nullptr;
  Transform* part = path.empty() ? &root : root.Find(path);
  RestPose& r = rest_[path];
  if (!part) return nullptr;  // a clip made for another figure moves what it finds
  r = {Ref<Transform>(part), part->localPosition(), part->localRotation(), part->localScale()};
  return &r;
}

void PosePlayer::Place(const RestPose& r, const Rigid& how) {
  Transform* t = r.part.get();
  if (!t) return;
  t->SetLocalPosition(how.centre + how.turn * (r.position - how.centre) + how.offset);
  t->SetLocalRotation(how.turn * r.rotation);
}

void PosePlayer::Play(Transform& root, AnimationClip* clip, float dt) {
  if (clip != current_.get()) {
    previous_ = current_;
    previousTime_ = time_;
    current_.Set(clip);
    time_ = 0;
    blend_ = 0;
  } else {
    time_ += dt;
    previousTime_ += dt;
    blend_ = std::min(1.0f, blend_ + dt / kFade);
  }
  AnimationClip* now = current_.get();
  AnimationClip* before = blend_ < 1 ? previous_.get() : nullptr;

  std::set<std::string> paths;
  for (const AnimationClip* c : {now, before})
    if (c)
      for (const ClipCurve& curve : c->curves) paths.insert(curve.path);

  // Each part's motion, the old pose blended into the new; leaders first,
  // so the parts that follow them know where they went.
  std::map<std::string, Rigid> moved;
  std::vector<std::pair<std::string, std::string>> followers;
  for (const std::string& path : paths) {
    const Motion a = MotionOf(before, path, previousTime_), b = MotionOf(now, path, time_);
    const float w = before ? blend_ : 1.0f;
    const std::string& follow = !b.follow.empty() ? b.follow : a.follow;
    if (!follow.empty()) {
      followers.emplace_back(path, follow);
      continue;
    }
    const RestPose* r = RestOf(root, path);
    if (!r) continue;
    const bool hasB = now && std::any_of(now->curves.begin(), now->curves.end(),
                                         [&](const ClipCurve& c) { return c.path == path; });
    const Vector3 pivot = hasB ? b.pivot : a.pivot;
    const Quaternion turn = glm::slerp(a.turn, b.turn, w);
    Rigid how;
    how.centre = r->position + r->rotation * (r->scale * pivot);
    how.turn = r->rotation * turn * glm::inverse(r->rotation);  // the part's own turn, seen from its parent
    how.offset = glm::mix(a.offset, b.offset, w);
    Place(*r, how);
    moved[path] = how;
  }
  for (const auto& [path, leader] : followers) {
    const RestPose* r = RestOf(root, path);
    auto it = moved.find(leader);
    if (r) Place(*r, it != moved.end() ? it->second : Rigid{});
  }
  // Parts no pose moves any more go back to rest.
  for (auto& [path, r] : rest_)
    if (!paths.count(path) && r.part) Place(r, Rigid{});
}

void PosePlayer::Rest(Transform& root) {
  (void)root;
  for (auto& [path, r] : rest_) Place(r, Rigid{});
  current_.Set(nullptr);
  previous_.Set(nullptr);
  blend_ = 1;
}
