#pragma once
// The trigger volume of one door: the player walking in opens it (with a
// sound) unless its type is locked; 10 seconds after the player has left it
// closes again, unless anything walks in meanwhile.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class OmbrinsHouse;

class DoorTrigger : public Behaviour {
 public:
  static inline const std::string ANIM_BOOL = "openDoor";
  static constexpr float kCloseDelay = 10.0f;

  Ref<Animator> animator;  // on the door's model, whose name says the door type

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void ToggleAnimatorState(Collider& other, bool open);
  void PlayAudio(Collider& other, const Array<Ref<AudioClip>>& clips);
  Routine DelayedDoorClose(float secs);

 private:
  bool IsGarage() const;
  Ref<OmbrinsHouse> bh;
};
