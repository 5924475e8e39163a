#pragma once
// A test world with the audio system on its null device, and sounds read
// through the same reader as the asset files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/Asset.h"
#include "support/TestWorld.h"

inline AudioClip* ReadSound(const std::string& text) {
  const AssetReader* reader = AssetKinds::Find("sounds");
  if (!reader) return nullptr;
  nlohmann::json j = nlohmann::json::parse(text);
  (*reader)(j);
  return Assets::Find<AudioClip>(j["name"].get<std::string>());
}

class AudioWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AudioSystem::Instance().Reset();
    Runtime::Get().AddService(&AudioSystem::Instance());
  }
  void TearDown() override {
    TestWorld::TearDown();
    Runtime::Get().RemoveService(&AudioSystem::Instance());
    AudioSystem::Instance().Reset();
  }
  AudioSystem& audio() { return AudioSystem::Instance(); }
  NullAudioDevice& device() { return *AudioSystem::Instance().recorder(); }
};
