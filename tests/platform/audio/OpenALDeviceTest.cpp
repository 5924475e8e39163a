// The OpenAL device on OpenAL Soft's null backend, which mixes without a
// sound card. Skipped where no device opens at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioDevice.h"

namespace {
using OpenALDeviceTest = AudioWorld;

TEST_F(OpenALDeviceTest, PlaysPausesAndStopsOnTheNullBackend) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::unique_ptr<OpenALAudioDevice> opened = OpenALAudioDevice::Open();
  unsetenv("ALSOFT_DRIVERS");
  if (!opened) GTEST_SKIP() << "no OpenAL device opens here";
  OpenALAudioDevice* al = opened.get();
  audio().UseDevice(std::move(opened));
  EXPECT_EQ(audio().recorder(), nullptr);

  AudioClip* hum = ReadSound(R"({ "name": "al_hum", "frequency": 220, "duration": 0.5 })");
  ASSERT_NE(hum, nullptr);
  GameObject* g = Make("Fridge");
  AudioSource* s = g->AddComponent<AudioSource>();
  s->clip = hum;
  s->loop = true;
  s->spatialBlend = 1;
  g->AddComponent<AudioLowPassFilter>()->cutoffFrequency = 1000;
  GameObject* camera = Make("Camera");
  camera->AddComponent<AudioListener>();
  Live(g);
  Live(camera);
  Frames(3);
  EXPECT_EQ(al->voiceCount(), 1);
  EXPECT_EQ(al->playingSourceCount(), 1);
  AudioListener::pause = true;
  Frames(3);
  EXPECT_TRUE(s->isPlaying());
  AudioListener::pause = false;
  Frames(1);
  s->Stop();
  EXPECT_EQ(al->voiceCount(), 0);
  EXPECT_EQ(audio().PlayedCount("al_hum"), 1);
}

// A stop fades: the voice is silenced at once (the mixer ramps the gain
// down) and its source is let go only once the output has moved past the
// ramp. A one-shot asked for while the output is paused never plays; a loop
// waits for the resume.
TEST_F(OpenALDeviceTest, StopsFadeOutAndPausedOneShotsAreDropped) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::unique_ptr<OpenALAudioDevice> opened = OpenALAudioDevice::Open();
  unsetenv("ALSOFT_DRIVERS");
  if (!opened) GTEST_SKIP() << "no OpenAL device opens here";
  OpenALAudioDevice* al = opened.get();
  audio().UseDevice(std::move(opened));
  EXPECT_EQ(LogCount("audio: sound device \"" + al->name().substr(std::string("OpenAL ").size()) + "\" opened"), 1);

  AudioClip* tone = ReadSound(R"({ "name": "al_tone", "frequency": 330, "duration": 2 })");
  ASSERT_NE(tone, nullptr);
  GameObject* g = Make("Radio");
  AudioSource* s = g->AddComponent<AudioSource>();
  s->clip = tone;
  s->playOnAwake = false;
  Live(g);
  s->Play();
  EXPECT_EQ(al->voiceCount(), 1);
  s->Stop();
  EXPECT_EQ(al->voiceCount(), 0);
  EXPECT_EQ(al->fadingCount(), 1);
  al->Tick();
  EXPECT_EQ(al->fadingCount(), 1);  // the ramp has not been put out yet
  const double until = al->outputSeconds() + al->fadeSeconds();
  for (int i = 0; i < 500 && al->outputSeconds() <= until; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  al->Tick();
  EXPECT_EQ(al->fadingCount(), 0);

  AudioListener::pause = true;
  Frames(1);
  s->PlayOneShot(tone);
  EXPECT_EQ(al->voiceCount(), 0);
  s->loop = true;
  s->Play();
  EXPECT_EQ(al->voiceCount(), 1);
  AudioListener::pause = false;
  Frames(1);
  EXPECT_EQ(al->playingSourceCount(), 1);
}

// OpenAL Soft chooses its backends once per process, so this can only
// refuse to open when it runs in a process of its own (as ctest runs it).
TEST_F(OpenALDeviceTest, FallsBackToTheNullDeviceWhenNothingOpens) {
  setenv("ALSOFT_DRIVERS", "nosuchbackend", 1);
  std::unique_ptr<AudioDevice> d = OpenALAudioDevice::OpenOrNull();
  unsetenv("ALSOFT_DRIVERS");
  ASSERT_NE(d, nullptr);
  if (d->name() != "null") GTEST_SKIP() << "OpenAL opened " << d->name() << " anyway";
  EXPECT_EQ(LogCount("audio: no sound device could be opened; the game plays without sound"), 1);
}
}  // namespace
