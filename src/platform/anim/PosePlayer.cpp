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

Vector3 PosePlayer::OffsetOf(const ClipCurve* curve, float at) {
  if (!curve || curve->position.empty()) return Vector3(0, 0, 0);
  return AnimationClip::Evaluate(curve->position, at);
}

Quaternion PosePlayer::TurnOf(const RestPose& r, const TurnMemo& in) {
  const Quaternion a = in.hasBefore ? Math::Euler(in.before) : Quaternion(1, 0, 0, 0);
  const Quaternion b = in.hasNow ? Math::Euler(in.now) : Quaternion(1, 0, 0, 0);
  const Quaternion turn = glm::slerp(a, b, in.weight);
  return r.rotation * turn * glm::inverse(r.rotation);
}

PosePlayer::RestPose& PosePlayer::RestOf(Transform& root, const std::string& path) {
  auto it = rest_.find(path);
  if (it != rest_.end()) return it->second;
  RestPose& r = rest_[path];
  // A clip made for another figure moves what it finds; the rest stays missing.
  if (Transform* part = path.empty() ? &root : root.Find(path))
    r = {Ref<Transform>(part), part->localPosition(), part->localRotation(), part->localScale(), {}};
  return r;
}

void PosePlayer::Place(RestPose& r, const Rigid& how) {
  Transform* t = r.part.get();
  if (!t) return;
  Placed& last = r.placed;
  if (last.valid && last.how == how && t->localPosition() == last.position && t->localRotation() == last.rotation)
    return;
  last.valid = false;  // until this placing has gone through
  // A part that stays where it is (at rest, or held by a clip's still keys)
  // is left untouched: nothing that mirrors it need look at it again.
  const Vector3 position = how.centre + how.turn * (r.position - how.centre) + how.offset;
  const Quaternion rotation = how.turn * r.rotation;
  if (t->localPosition() != position) t->SetLocalPosition(position);
  if (t->localRotation() != glm::normalize(rotation)) t->SetLocalRotation(rotation);
  last = {true, how, t->localPosition(), t->localRotation()};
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
    RestPose& r = *t.rest;
    TurnMemo in;
    in.valid = true;
    in.hasBefore = HasTurn(t.before);
    in.hasNow = HasTurn(t.now);
    if (in.hasBefore) in.before = AnimationClip::Evaluate(t.before->rotation, atBefore);
    if (in.hasNow) in.now = AnimationClip::Evaluate(t.now->rotation, atNow);
    in.weight = w;
    TurnMemo& memo = t.memo;
    if (!memo.valid || memo.hasBefore != in.hasBefore || memo.hasNow != in.hasNow || memo.before != in.before ||
        memo.now != in.now || memo.weight != in.weight) {
      memo = in;
      memo.turn = TurnOf(r, in);
    }
    const Vector3 pivot = t.now ? t.now->pivot : t.before ? t.before->pivot : Vector3(0, 0, 0);
    t.how.centre = r.position + r.rotation * (r.scale * pivot);
    t.how.turn = memo.turn;
    t.how.offset = glm::mix(OffsetOf(t.before, atBefore), OffsetOf(t.now, atNow), w);
    Place(r, t.how);
    t.placed = true;
  }
  for (const Track& t : tracks_) {
    if (!t.follows || !t.rest->part) continue;
    const Track* leader = t.leader >= 0 ? &tracks_[static_cast<size_t>(t.leader)] : nullptr;
    Place(*t.rest, leader && leader->placed ? leader->how : Rigid{});
  }
  // Parts no pose moves any more go back to rest.
  for (RestPose* r : idle_)
    if (r->part) Place(*r, Rigid{});
}

void PosePlayer::Rest(Transform& root) {
  (void)root;
  for (auto& [path, r] : rest_) Place(r, Rigid{});
  current_.Set(nullptr);
  previous_.Set(nullptr);
  blend_ = 1;
}
