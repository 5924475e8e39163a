/*
 * Keeps one AnimationState per clip name and poses the object's transforms from them. The public
 * calls first run SyncStates, directly or through GetState, so clips assigned later get their
 * states too. Update moves the playing states on by game time and then calls Sample, which gathers
 * a weighted blend for each transform before writing any of them. Callers may also set states by
 * hand and call Sample themselves.
 */
#include "platform/anim/Animation.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void RegisterAnimation() {
  ClassRegistry::Register<Animation>("Animation", [](ClassBuilder<Animation>& c) {
    c.Field("clips", &Animation::clips);
    c.Field("clip", &Animation::clip);
    c.Field("playAutomatically", &Animation::playAutomatically);
    // The game asks for its clips by name; one with none has nothing to play.
    c.Check([](Animation& a, const ContentReport& report) {
      if (a.clips.Length() == 0 && a.clip.missing())
        report("clips", "missing reference: an Animation needs a clip (or clips)");
    });
  });
}

// Compares the ids of `clips`, followed by that of `clip`, with those seen last: clips A and B
// with clip A give three entries, a, b, a. Any difference rebuilds the list and adds the missing
// states. States are only added here, so one whose clip was taken out of the list remains.
void Animation::SyncStates() {
  auto id = [](const Ref<AnimationClip>& r) -> uint64_t { return r ? r->instanceId() : 0; };
  const size_t count = clips.items().size() + 1;
  bool same = synced_.size() == count && synced_.back() == id(clip);
  for (size_t i = 0; same && i + 1 < count; ++i) same = synced_[i] == id(clips.items()[i]);
  if (same) return;
  synced_.clear();
  for (const Ref<AnimationClip>& r : clips) synced_.push_back(id(r));
  synced_.push_back(id(clip));
  auto add = [this](const Ref<AnimationClip>& r) {
    AnimationClip* c = r.get();
    // The first clip of a name wins; a repeat, such as `clip` also standing in `clips`, leaves the
    // existing state and its progress alone.
    if (!c || states_.count(c->name)) return;
    AnimationState& s = states_[c->name];
    s.name = c->name;
    s.clip = c;
  };
  for (const Ref<AnimationClip>& r : clips) add(r);
  add(clip);
}

bool Animation::HasState(const std::string& clipName) {
  SyncStates();
  return states_.count(clipName) > 0;
}

AnimationState& Animation::GetState(const std::string& clipName) {
  SyncStates();
  auto it = states_.find(clipName);
  if (it == states_.end()) throw ContentError("clips", "no clip named '" + clipName + "' on " + gameObject().path());
  return it->second;
}

bool Animation::Play() { return Play(clip.Require().name); }

bool Animation::Play(const std::string& clipName) {
  // Looked up first, so an unknown name throws before any running state has been stopped.
  AnimationState& target = GetState(clipName);
  for (auto& [name, s] : states_) {
    s.enabled = false;
    s.playing = false;
  }
  target.enabled = true;
  target.playing = true;
  target.weight = 1;
  target.normalizedTime = 0;
  return true;
}

void Animation::Stop() {
  SyncStates();
  for (auto& [name, s] : states_) {
    s.enabled = false;
    s.playing = false;
    s.normalizedTime = 0;
  }
}

void Animation::Stop(const std::string& clipName) {
  AnimationState& s = GetState(clipName);
  s.enabled = false;
  s.playing = false;
  s.normalizedTime = 0;
}

bool Animation::IsPlaying(const std::string& clipName) {
  SyncStates();
  auto it = states_.find(clipName);
  return it != states_.end() && it->second.enabled && it->second.playing;
}

bool Animation::isPlaying() {
  SyncStates();
  for (auto& [name, s] : states_)
    if (s.enabled && s.playing) return true;
  return false;
}

void Animation::Sample() {
  SyncStates();
  std::vector<Blend>& blends = blends_;
  blends.clear();
  // Finds the blend of a transform or starts one. The reference holds only until the next call,
  // which may grow the vector.
  auto slot = [&blends](Transform* t) -> Blend& {
    for (Blend& b : blends)
      if (b.target == t) return b;
    blends.push_back(Blend{t});
    return blends.back();
  };
  for (auto& [name, s] : states_) {
    if (!s.enabled || s.weight <= 0 || !s.clip) continue;
    const AnimationClip& c = *s.clip;
    const float t = s.ClipTime();
    for (const ClipCurve& curve : c.curves) {
      Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
      if (!target) continue;  // a clip made for a differently built object animates what it finds
      Blend& b = slot(target);
      CurvePose pose = c.Sample(curve, t);
      if (pose.position) {
        b.positionWeight += s.weight;
        // A running weighted mean: position 0 at weight 1, then 8 at weight 3, mixes by 3/4 and
        // gives 6. The first pose mixes by 1 and so replaces the default.
        b.position = glm::mix(b.position, *pose.position, s.weight / b.positionWeight);
      }
      if (pose.rotation) {
        b.rotationWeight += s.weight;
        // With three or more states the outcome of successive slerps depends on their order, which
        // is the map's order by name.
        b.rotation = glm::slerp(b.rotation, *pose.rotation, s.weight / b.rotationWeight);
      }
    }
  }
  for (const Blend& b : blends) {
    if (b.positionWeight > 0) {
      // A total of 0.25 moves the part a quarter of the way from its present pose, while a total
      // of 2 counts as 1. Repeated samples below 1 start from the pose the last one left, so they
      // creep towards the blend.
      float w = b.positionWeight < 1 ? b.positionWeight : 1.0f;
      b.target->SetLocalPosition(glm::mix(b.target->localPosition(), b.position, w));
    }
    if (b.rotationWeight > 0) {
      float w = b.rotationWeight < 1 ? b.rotationWeight : 1.0f;
      b.target->SetLocalRotation(glm::slerp(b.target->localRotation(), b.rotation, w));
    }
  }
}

void Animation::Start() {
  if (playAutomatically && clip) Play(clip->name);
}

void Animation::Update() {
  SyncStates();
  bool any = false;
  std::vector<AnimationState*> finished;
  for (auto& [name, s] : states_) {
    // A length of 0 would divide by zero below, so such a state does not advance.
    if (!s.enabled || !s.playing || s.length() <= 0) continue;
    any = true;
    // Progress is a fraction of the clip: 0.5 s at speed 1 in a 2 s clip adds 0.25.
    s.normalizedTime += Time::deltaTime * s.speed / s.length();
    if (s.clip->wrap == ClipWrap::Once && (s.normalizedTime >= 1 || s.normalizedTime < 0)) finished.push_back(&s);
  }
  // With nothing playing the object is left alone; states that are enabled but not playing show
  // only when a caller samples them.
  if (!any) return;
  Sample();  // a finished clip still shows its last pose
  // Switched off only after Sample, which skips disabled states. The pointers stay good because
  // map nodes do not move when Sample adds states.
  for (AnimationState* s : finished) {
    s->enabled = false;
    s->playing = false;
    s->normalizedTime = 0;
  }
}
