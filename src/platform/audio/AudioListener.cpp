/*
 * Keeps the audio system's list of listeners in step with which are enabled, and registers the
 * shared pause flag that AudioSystem::Sync polls.
 */
#include "platform/audio/AudioListener.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/ClassRegistry.h"

void RegisterAudioListener() {
  ClassRegistry::Register<AudioListener>("AudioListener", [](ClassBuilder<AudioListener>& c) {
    c.Static("pause", &AudioListener::pause);
  });
}

void AudioListener::OnEnable() { AudioSystem::Instance().AddListener(this); }

void AudioListener::OnDisable() { AudioSystem::Instance().RemoveListener(this); }
