#include "platform/anim/PosePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

PosePlayer::ClipKey PosePlayer::KeyOf(const AnimationClip* clip) {
  if (!clip) return {};
  return {clip->instanceId(), clip->curves.data(), clip->curves.size()};
}

float PosePlayer::ClipTime(const AnimationClip& clip, float t) {
  if (clip.length <= 0) return 0;
  if (clip.wrap == ClipWrap::Loop) return std::fmod(std::max(t, 0.0f), clip.length);
  return Math::Clamp(t, 0, clip.length);
}

PosePlayer::Motion PosePlayer::MotionOf(const ClipCurve* curve, float at) {
  Motion m;
  if (!curve) return m;
  if (!curve->position.empty()) m.offset = AnimationClip::Evaluate(curve->position, at);
  if (!curve->rotation.empty()) m.turn = Math::Euler(AnimationClip::Evaluate(curve->rotation, at));
  m.pivot = curve->pivot;
  return m;
}

PosePlayer::RestPose& PosePlayer::RestOf(Transform& root, const std::string& path) {
  auto it = rest_.find(path);
  if (it != rest_.end()) return it->second;
  RestPose& r = rest_[path];
  // A clip made for another figure moves what it finds; the rest stays missing.
  if (Transform* part = path.empty() ? &root : root.Find(path))
    r = {Ref<Transform>(part), part->localPosition(), part->localRotation(), part->localScale()};
  return r;
}

void PosePlayer::Place(const RestPose& r, const Rigid& how) {
  Transform* t = r.part.get();
  if (!t) return;
  // A part that stays where it is (at rest, or held by a clip's still keys)
  // is left untouched: nothing that mirrors it need look at it again.
  const Vector3 position = how.centre + how.turn * (r.position - how.centre) + how.offset;
  const Quaternion rotation = how.turn * r.rotation;
  if (t->localPosition() != position) t->SetLocalPosition(position);
  if (t->localRotation() != glm::normalize(rotation)) t->SetLocalRotation(rotation);
}

void PosePlayer::Plan(Transform& root, const AnimationClip* now, const AnimationClip* before) {
  plannedNow_ = KeyOf(now);
  plannedBefore_ = KeyOf(before);
  planned_ = true;
  // Every part either clip moves, once, in the order of their paths.
  std::vector<const std::string*> paths;
  for (const AnimationClip* c : {now, before})
    if (c)
      for (const ClipCurve& curve : c->curves) paths.push_back(&curve.path);
  std::sort(paths.begin(), paths.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  paths.erase(std::unique(paths.begin(), paths.end(), [](const std::string* a, const std::string* b) { return *a == *b; }),
              paths.end());
  // A part's curve is the first of its path in the clip.
  auto curveOf = [](const AnimationClip* c, const std::string& path) -> const ClipCurve* {
    if (c)
      for (const ClipCurve& curve : c->curves)
        if (curve.path == path) return &curve;
    return nullptr;
  };
  tracks_.clear();
  std::vector<const std::string*> leaders;  // per track: the path it follows, or none
  for (const std::string* path : paths) {
    Track t;
    t.before = curveOf(before, *path);
    t.now = curveOf(now, *path);
    const std::string* follow = t.now && !t.now->follow.empty() ? &t.now->follow
                                : t.before && !t.before->follow.empty() ? &t.before->follow
                                                                        : nullptr;
    t.follows = follow != nullptr;
    t.rest = &RestOf(root, *path);
    tracks_.push_back(t);
    leaders.push_back(follow);
  }
  // A follower moves with a part that is moved by its own curves; with
  // anything else (another follower, a part no clip moves) it stays at rest.
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (!leaders[i]) continue;
    for (size_t j = 0; j < tracks_.size(); ++j)
      if (!tracks_[j].follows && *paths[j] == *leaders[i]) tracks_[i].leader = static_cast<int>(j);
  }
  idle_.clear();
  for (auto& [path, r] : rest_)
    if (!std::binary_search(paths.begin(), paths.end(), &path,
                            [](const std::string* a, const std::string* b) { return *a < *b; }))
      idle_.push_back(&r);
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
  const AnimationClip* now = current_.get();
  const AnimationClip* before = blend_ < 1 ? previous_.get() : nullptr;
  if (!planned_ || KeyOf(now) != plannedNow_ || KeyOf(before) != plannedBefore_) Plan(root, now, before);

  // Each part's motion, the old pose blended into the new; leaders first,
  // so the parts that follow them know where they went.
  const float w = before ? blend_ : 1.0f;
  const float atBefore = before ? ClipTime(*before, previousTime_) : 0.0f;
  const float atNow = now ? ClipTime(*now, time_) : 0.0f;
  for (Track& t : tracks_) {
    t.placed = false;
    if (t.follows || !t.rest->part) continue;
    const RestPose& r = *t.rest;
    const Motion a = MotionOf(t.before, atBefore), b = MotionOf(t.now, atNow);
    const Vector3 pivot = t.now ? b.pivot : a.pivot;
    const Quaternion turn = glm::slerp(a.turn, b.turn, w);
    t.how.centre = r.position + r.rotation * (r.scale * pivot);
    t.how.turn = r.rotation * turn * glm::inverse(r.rotation);  // the part's own turn, seen from its parent
    t.how.offset = glm::mix(a.offset, b.offset, w);
    Place(r, t.how);
    t.placed = true;
  }
  for (const Track& t : tracks_) {
    if (!t.follows || !t.rest->part) continue;
    const Track* leader = t.leader >= 0 ? &tracks_[static_cast<size_t>(t.leader)] : nullptr;
    Place(*t.rest, leader && leader->placed ? leader->how : Rigid{});
  }
  // Parts no pose moves any more go back to rest.
  for (const RestPose* r : idle_)
    if (r->part) Place(*r, Rigid{});
}

void PosePlayer::Rest(Transform& root) {
  (void)root;
  for (auto& [path, r] : rest_) Place(r, Rigid{});
  current_.Set(nullptr);
  previous_.Set(nullptr);
  blend_ = 1;
}
