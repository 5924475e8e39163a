#pragma once
// Legacy clip playback on an object: one state per clip (by clip name) that
// can be enabled, weighted, set to a fraction and sampled, or played with
// game time. Sample() poses the object from all enabled states at once; two
// states blend by weight, and a total weight below 1 keeps that much of the
// pose the object already has.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animation : public Behaviour {
 public:
  Array<Ref<AnimationClip>> clips;
  Ref<AnimationClip> clip;        // the clip that Play() and playAutomatically use
  bool playAutomatically = true;  // plays `clip` on Start, when one is set

  // The state of the clip of that name; a name with no clip is a ContentError.
  AnimationState& GetState(const std::string& clipName);
  AnimationState& operator[](const std::string& clipName) { return GetState(clipName); }
  bool HasState(const std::string& clipName);

  // Plays one clip from its start and stops every other state.
  bool Play();
  bool Play(const std::string& clipName);
  void Stop();
  void Stop(const std::string& clipName);
  bool IsPlaying(const std::string& clipName);
  bool isPlaying();

  void Sample();

  void Start() override;
  void Update() override;

 private:
  void SyncStates();
  std::map<std::string, AnimationState> states_;  // map nodes stay put for callers' references
  // The clips the states were last made from (instance ids of clips, then
  // clip; 0 for none): while they stand there is no state to add.
  std::vector<uint64_t> synced_;
  // Each part a sample poses, with its running blend: kept between samples
  // so posing every frame allocates nothing.
  struct Blend {
    Transform* target = nullptr;
    Vector3 position{0, 0, 0};
    float positionWeight = 0;
    Quaternion rotation{1, 0, 0, 0};
    float rotationWeight = 0;
  };
  std::vector<Blend> blends_;
};
