// The window's silence while it is away, and the ears on the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/window/WindowAudio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {
class WindowAudioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AudioListener::pause = false;
    auto inner = std::make_unique<NullAudioDevice>();
    null = inner.get();
    auto gated = std::make_unique<WindowGatedDevice>(std::move(inner));
    device = gated.get();
    AudioSystem::Instance().UseDevice(std::move(gated));
    // The sound service takes part in the frame as the game's start-up sets it.
    const auto& s = Runtime::Get().services();
    if (std::find(s.begin(), s.end(), &AudioSystem::Instance()) == s.end()) {
      Runtime::Get().AddService(&AudioSystem::Instance());
      added = true;
    }
  }
  void TearDown() override {
    if (added) Runtime::Get().RemoveService(&AudioSystem::Instance());
    AudioListener::pause = false;
    AudioSystem::Instance().Reset();
    TestWorld::TearDown();
  }
  NullAudioDevice* null = nullptr;
  WindowGatedDevice* device = nullptr;
  bool added = false;
};

TEST_F(WindowAudioTest, AwayWindowSilencesAndComingBackPlaysAgain) {
  Frames(1);
  EXPECT_FALSE(null->paused());
  device->SetWindowAway(true);
  EXPECT_TRUE(null->paused());
  Frames(2);
  EXPECT_TRUE(null->paused());
  device->SetWindowAway(false);
  EXPECT_FALSE(null->paused());
  EXPECT_FALSE(AudioListener::pause);  // the game's pause was never touched
}

TEST_F(WindowAudioTest, TheGamesPauseHoldsWhenTheWindowComesBack) {
  struct Case {
    bool gamePause, away, silent;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const Case& c : cases) {
    AudioListener::pause = c.gamePause;
    device->SetWindowAway(c.away);
    Frames(1);
    EXPECT_EQ(null->paused(), c.silent) << c.gamePause << " " << c.away;
    EXPECT_EQ(AudioListener::pause, c.gamePause);
  }
  // Paused by the game while away: back in the window, it stays quiet.
  AudioListener::pause = true;
  device->SetWindowAway(true);
  Frames(1);
  device->SetWindowAway(false);
  EXPECT_TRUE(null->paused());
  AudioListener::pause = false;
  Frames(1);
  EXPECT_FALSE(null->paused());
}

TEST_F(WindowAudioTest, WithoutAListenerTheCameraHears) {
  GameObject* cam = Make("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({1, 2, 3});
  cam->AddComponent<Camera>();
  Live(cam);
  Frames(1);
  WindowAudio::FollowCamera(*device);
  EXPECT_EQ(null->listenerPosition(), Vector3(1, 2, 3));
}

TEST_F(WindowAudioTest, ASceneListenerWinsOverTheCamera) {
  GameObject* cam = Make("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({1, 2, 3});
  cam->AddComponent<Camera>();
  GameObject* ears = Make("Mother");
  ears->transform().SetLocalPosition({5, 0, 5});
  ears->AddComponent<AudioListener>();
  Live(cam);
  Live(ears);
  Frames(1);
  WindowAudio::FollowCamera(*device);
  EXPECT_EQ(null->listenerPosition(), Vector3(5, 0, 5));
}
}  // namespace

// The page opens its sound device late (after the first tap): the music that
// loops by then goes on from the new device, with its latest volume, while
// sounds that played once and loops already stopped stay gone.
TEST_F(WindowAudioTest, AReplacedDeviceTakesOverTheLoopsStillPlaying) {
  auto voice = [](int id, const char* clip, bool loop) {
    VoiceStart s;
    s.voice = id;
    s.clipName = clip;
    s.loop = loop;
    return s;
  };
  VoiceParams quiet;
  quiet.volume = 0.25f;
  device->Start(voice(1, "music", true), VoiceParams{});
  device->Start(voice(2, "click", false), VoiceParams{});
  device->Start(voice(3, "fan", true), VoiceParams{});
  device->Update(1, quiet);
  device->Stop(3);
  device->SetListener({4, 5, 6}, Quaternion{1, 0, 0, 0});
  device->SetWindowAway(true);

  auto replacement = std::make_unique<NullAudioDevice>();
  NullAudioDevice* next = replacement.get();
  device->ReplaceInner(std::move(replacement));
  ASSERT_EQ(next->playing().size(), 1u);
  const auto& music = next->playing().begin()->second;
  EXPECT_EQ(music.start.clipName, "music");
  EXPECT_FLOAT_EQ(music.params.volume, 0.25f);
  EXPECT_TRUE(music.start.paused) << "started silent while the window is away";
  EXPECT_TRUE(next->paused());
  EXPECT_EQ(next->listenerPosition(), Vector3(4, 5, 6));
  device->SetWindowAway(false);
  EXPECT_FALSE(next->paused());
}
