/*
 * Opens a door for the player and closes it after a delay. Entering stops any pending close, plays
 * a sound and sets the animator's flag; leaving starts a coroutine that clears the flag later.
 * Sound and movement each check for themselves that the collider is the player and the door is
 * unlocked.
 */
#include "house/DoorTrigger.h"

#include <nlohmann/json.hpp>

#include "house/HouseContentRules.h"
#include "house/OmbrinsEngine.h"
#include "house/OmbrinsHouse.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void RegisterDoorTrigger() {
  ClassRegistry::Register<DoorTrigger>("DoorTrigger", [](ClassBuilder<DoorTrigger>& c) {
    c.Field("animator", &DoorTrigger::animator).Required();
    c.Check(HouseContentRules::CheckDoor);
  });
}

// Looked up once; if there is none, entering and leaving move no door and play no sound.
void DoorTrigger::Start() { bh = World::FindObjectOfType<OmbrinsHouse>(); }

bool DoorTrigger::IsGarage() const { return animator->gameObject().name.find("Garage") != std::string::npos; }

void DoorTrigger::OnTriggerEnter(Collider& other) {
  // Anything walking in keeps the door from closing, player or not.
  StopAllCoroutines();
  if (!bh) return;
  PlayAudio(other, bh->doorOpen);
  ToggleAnimatorState(other, true);
}

void DoorTrigger::OnTriggerExit(Collider& other) {
  if (!bh) return;
  ToggleAnimatorState(other, false);
}

void DoorTrigger::PlayAudio(Collider& other, const Array<Ref<AudioClip>>& clips) {
  if (!OmbrinsEngine::IsItPlayer(other) || !OmbrinsEngine::IsItUnlocked(*this)) return;
  if (IsGarage()) {
    // The garage has one sound of its own and ignores the clips passed in.
    AudioSource::PlayClipAtPoint(bh->garageDoorSound, transform().position(), 1);
    return;
  }
  if (clips.Length() == 0) return;
  AudioSource::PlayClipAtPoint(clips[Random::Range(0, clips.Length())], transform().position(), 1);
}

void DoorTrigger::ToggleAnimatorState(Collider& other, bool open) {
  if (!OmbrinsEngine::IsItPlayer(other) || !OmbrinsEngine::IsItUnlocked(*this)) return;
  if (open)
    animator->SetBool(ANIM_BOOL, true);
  else
    StartCoroutine(DelayedDoorClose(kCloseDelay));
}

// Leaving at second 5 closes the door at second 15, unless an entry stops this coroutine first.
// The lock is not tested again after the wait.
Routine DoorTrigger::DelayedDoorClose(float secs) {
  co_await WaitSeconds{secs};
  animator->SetBool(ANIM_BOOL, false);
  // Only the garage is heard closing, with the same clip as on opening.
  if (IsGarage()) AudioSource::PlayClipAtPoint(bh->garageDoorSound, transform().position(), 1);
}
