/*
 * Checks sources, one-shots and clips played at a point through a null device that records plays
 * instead of sounding them. A play goes from AudioSource to the audio system, which counts it by
 * clip name if it is heard, and on to the device, which holds the voices still running. Changes to
 * a source, filter, listener or pause reach the device during a frame, so tests run one before
 * reading voice parameters. The clips last 0.5 s and 0.1 s, and the frame counts are chosen around
 * those lengths.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
class AudioSourceTest : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    ding = ReadSound(R"({ "name": "ding", "frequency": 880, "duration": 0.5 })");
    knock = ReadSound(R"({ "name": "knock", "waveform": "noise", "duration": 0.1 })");
    ASSERT_TRUE(ding && knock);
  }
  // A source under /House/Kitchen, not yet live.
  AudioSource* MakeSource(bool playOnAwake, const Vector3& at = {0, 0, 0}) {
    // The caller must still pass "/House" to Live, which brings the source below it to life too.
    // Until then the fields can be changed without a play-on-awake sound starting.
    GameObject* house = Make("House");
    GameObject* kitchen = Make("Kitchen", house);
    kitchen->transform().SetPosition(at);
    AudioSource* s = kitchen->AddComponent<AudioSource>();
    s->clip = ding;
    s->playOnAwake = playOnAwake;
    return s;
  }
  AudioClip* ding = nullptr;
  AudioClip* knock = nullptr;
};

TEST_F(AudioSourceTest, TheNullDeviceRecordsWhatPlayedWhereAndWhen) {
  AudioSource* s = MakeSource(false, {1, 2, 3});
  Live(World::Find("/House"));
  // Six frames of 0.1 s put the game clock at 0.6, the time expected in the first record.
  Frames(6, 0.1f);
  s->PlayOneShot(knock);
  AudioSource::PlayClipAtPoint(ding, {-4, 0, 7});

  const auto& played = device().played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clipName, "knock");
  EXPECT_EQ(played[0].sourcePath, "/House/Kitchen");
  EXPECT_EQ(played[0].position, Vector3(1, 2, 3));
  EXPECT_NEAR(played[0].gameTime, 0.6, 1e-5);
  EXPECT_FALSE(played[0].paused);
  EXPECT_EQ(played[1].clipName, "ding");
  // A clip played at a point has no source object, so its path is empty and only the position
  // tells where it sounded.
  EXPECT_EQ(played[1].sourcePath, "");
  EXPECT_EQ(played[1].position, Vector3(-4, 0, 7));
  EXPECT_EQ(audio().PlayedCount("knock"), 1);
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceGoesLive) {
  MakeSource(true);
  EXPECT_EQ(audio().PlayedCount("ding"), 0);
  GameObject* house = World::Find("/House");
  Live(house);
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
  // And again each time it becomes active, as a designer toggling it expects.
  house->SetActive(false);
  house->SetActive(true);
  EXPECT_EQ(audio().PlayedCount("ding"), 2);
  GameObject* silent = Make("Silent");
  // Switched off explicitly because this source has no clip, and nothing more may be recorded when
  // it goes live.
  silent->AddComponent<AudioSource>()->playOnAwake = false;
  Live(silent);
  EXPECT_EQ(device().played().size(), 2u);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthAndTheLoopFlag) {
  AudioSource* s = MakeSource(false);
  Live(World::Find("/House"));
  s->Play();
  Frames(6, 0.05f);  // 0.3 s of 0.5
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(device().playing().size(), 1u);
  // Twelve frames of 0.05 s make 0.6 s, past the 0.5 s of the clip, so the voice has ended by
  // itself.
  Frames(6, 0.05f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(device().playing().empty());

  s->loop = true;
  s->Play();
  // Two seconds are four lengths of the clip; only the loop flag keeps it sounding, and only Stop
  // ends it.
  Frames(40, 0.05f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(device().playing().empty());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeNotGameTime) {
  AudioSource* s = MakeSource(false);
  Live(World::Find("/House"));
  // Game time stands still, yet 12 frames of 0.05 s still carry the 0.5 s clip past its end.
  Time::timeScale = 0;
  s->Play();
  Frames(12, 0.05f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlaysWhilePausedAreNotHeardAndPausedSoundsWait) {
  AudioSource* s = MakeSource(false);
  Live(World::Find("/House"));
  s->Play();
  Frames(2, 0.05f);
  AudioListener::pause = true;
  // The device learns of the pause in a frame.
  Frames(1, 0.05f);
  EXPECT_TRUE(device().paused());
  s->PlayOneShot(knock);
  AudioSource::PlayClipAtPoint(knock, {0, 0, 0});
  EXPECT_EQ(audio().PlayedCount("knock"), 0);
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
  // Plays made during the pause are recorded but flagged and left out of the count: entry 0 is the
  // ding, entries 1 and 2 are the knocks.
  ASSERT_EQ(audio().plays().size(), 3u);
  EXPECT_TRUE(audio().plays()[1].paused);
  EXPECT_TRUE(device().played()[2].paused);
  // The clock holds while paused: the half-second ding is still going after 2 s.
  Frames(40, 0.05f);
  EXPECT_TRUE(s->isPlaying());
  AudioListener::pause = false;
  Frames(1, 0.05f);
  EXPECT_FALSE(device().paused());
  s->PlayOneShot(knock);
  EXPECT_EQ(audio().PlayedCount("knock"), 1);
}

TEST_F(AudioSourceTest, ThePauseOutlastsASceneChange) {
  AudioListener::pause = true;
  Frames(1);
  Runtime::Get().Install(std::make_unique<Scene>("Gameplay"));
  Frames(1);
  EXPECT_TRUE(AudioListener::pause);
  EXPECT_TRUE(device().paused());
  AudioSource* s = MakeSource(true);
  Live(World::Find("/House"));
  // The play-on-awake sound is recorded once in the new scene but not counted as heard, since the
  // pause is still on.
  EXPECT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().PlayedCount("ding"), 0);
  (void)s;
}

TEST_F(AudioSourceTest, ASceneChangeEndsTheOldScenesSounds) {
  AudioSource* s = MakeSource(false);
  s->loop = true;
  GameObject* keeper = Make("Radio");
  AudioSource* radio = keeper->AddComponent<AudioSource>();
  radio->clip = ding;
  radio->loop = true;
  Live(World::Find("/House"));
  Live(keeper);
  // This must come before the new scene is installed, or the radio would go with the old one.
  World::DontDestroyOnLoad(keeper);
  s->Play();
  AudioSource::PlayClipAtPoint(ding, {0, 0, 0});
  // The source, the clip at a point, and the radio, which started on going live because
  // playOnAwake was left at its default.
  ASSERT_EQ(device().playing().size(), 3u);
  Runtime::Get().Install(std::make_unique<Scene>("Gameplay"));
  // No frame has run since the install, so the old voices must end during the scene change itself.
  ASSERT_EQ(device().playing().size(), 1u);
  EXPECT_EQ(device().playing().begin()->second.start.sourcePath, "/Radio");
  EXPECT_TRUE(radio->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcesAreNotHeard) {
  AudioSource* s = MakeSource(false);
  s->mute = true;
  Live(World::Find("/House"));
  s->Play();
  s->PlayOneShot(knock);
  EXPECT_EQ(audio().PlayedCount("ding"), 0);
  EXPECT_EQ(audio().PlayedCount("knock"), 0);
  // The device receives muted plays as well; only the heard count leaves them out.
  EXPECT_EQ(device().played().size(), 2u);
  EXPECT_TRUE(s->isPlaying());  // muted sound still runs its course
  s->mute = false;
  s->PlayOneShot(knock);
  EXPECT_EQ(audio().PlayedCount("knock"), 1);
  Frames(1);
  // Two voices began muted and one did not. After a frame none is muted, so clearing the flag also
  // reaches one-shots already under way.
  ASSERT_EQ(device().playing().size(), 3u);
  for (const auto& [id, voice] : device().playing()) EXPECT_FALSE(voice.params.mute);
}

TEST_F(AudioSourceTest, MarkPlaysStartsTheCountAgain) {
  AudioSource::PlayClipAtPoint(ding, {0, 0, 0});
  audio().MarkPlays();
  EXPECT_EQ(audio().PlayedCount("ding"), 0);
  AudioSource::PlayClipAtPoint(ding, {0, 0, 0});
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
}

TEST_F(AudioSourceTest, DisabledSourcesPlayNothingAndMissingClipsAreContentErrors) {
  AudioSource* s = MakeSource(false);
  Live(World::Find("/House"));
  s->SetEnabled(false);
  // A disabled source logs and plays nothing, whereas a missing clip throws.
  s->Play();
  EXPECT_TRUE(Logged("Can not play a disabled audio source"));
  EXPECT_TRUE(device().played().empty());
  s->SetEnabled(true);
  s->clip = nullptr;
  EXPECT_THROW(s->Play(), ContentError);
  // The cast gives the null a clip pointer type; the next line passes an empty Ref, so both forms
  // of a missing clip are covered.
  EXPECT_THROW(s->PlayOneShot(static_cast<AudioClip*>(nullptr)), ContentError);
  EXPECT_THROW(AudioSource::PlayClipAtPoint(Ref<AudioClip>(), {0, 0, 0}), ContentError);
}

TEST_F(AudioSourceTest, FilterListenerAndMovesReachTheDevice) {
  AudioSource* s = MakeSource(false);
  s->loop = true;
  s->spatialBlend = 1;
  auto* filter = s->gameObject().AddComponent<AudioLowPassFilter>();
  filter->cutoffFrequency = 800;
  GameObject* camera = Make("Camera");
  camera->transform().SetPosition({0, 1.6f, -3});
  camera->transform().SetEulerAngles({0, 90, 0});
  camera->AddComponent<AudioListener>();
  Live(World::Find("/House"));
  Live(camera);
  s->Play();
  // Moved after Play, so the position found below shows that running voices follow their source.
  s->transform().SetPosition({5, 0, 0});
  Frames(1);
  ASSERT_EQ(device().playing().size(), 1u);
  const VoiceParams& p = device().playing().begin()->second.params;
  EXPECT_FLOAT_EQ(p.cutoffFrequency, 800);
  EXPECT_FLOAT_EQ(p.spatialBlend, 1);
  EXPECT_EQ(p.position, Vector3(5, 0, 0));
  EXPECT_EQ(device().listenerPosition(), Vector3(0, 1.6f, -3));
  // A turn of 90 degrees about Y takes the forward axis from +Z to +X, hence x near 1.
  Vector3 forward = device().listenerRotation() * Vector3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1, 1e-4);
  filter->SetEnabled(false);
  Frames(1);
  // With the filter disabled the running voice goes back to a cutoff of 22000.
  EXPECT_FLOAT_EQ(device().playing().begin()->second.params.cutoffFrequency, 22000);
}
}  // namespace

// Every sound played was once kept for the whole run; the records are now a
// fixed window, and counts since the mark stay exact however many there were.
TEST_F(AudioSourceTest, TenThousandPlaysKeepTheHistoryBounded) {
  AudioSource* s = MakeSource(false);
  Live(World::Find("/House"));
  audio().MarkPlays();
  for (int i = 0; i < 10000; ++i) {
    // Even steps play the ding and odd ones the knock, 5000 each, and the last step, 9999, is a
    // knock.
    s->PlayOneShot(i % 2 ? knock : ding);
    if (i % 100 == 99) Frames(1, 0.6f);  // the voices end; only the records could grow
  }
  // The record may hold between one and two windows, which leaves room to drop old entries in
  // batches instead of one at each play. The exact counts below therefore can not come from the
  // kept records alone if the window is smaller than the run.
  EXPECT_LT(audio().plays().size(), 2 * AudioSystem::kPlayHistory);
  EXPECT_GE(audio().plays().size(), AudioSystem::kPlayHistory);
  EXPECT_LT(device().played().size(), 2 * NullAudioDevice::kHistory);
  EXPECT_EQ(audio().plays().back().clipName, "knock");
  EXPECT_EQ(audio().PlayedCount("ding"), 5000);
  EXPECT_EQ(audio().PlayedCount("knock"), 5000);
  audio().MarkPlays();
  s->PlayOneShot(ding);
  EXPECT_EQ(audio().PlayedCount("ding"), 1);
  EXPECT_EQ(audio().PlayedCount("knock"), 0);
}

namespace {
// Under a full-screen ad every voice goes down to the duck level, sources and
// clips played at a point alike, and comes back when the ad goes.
TEST_F(AudioSourceTest, DuckingLowersEveryVoiceUntilItEnds) {
  AudioSource* s = MakeSource(false);
  s->loop = true;
  s->volume = 0.5f;
  Live(World::Find("/House"));
  s->Play();
  AudioSource::PlayClipAtPoint(knock, {1, 0, 0}, 0.8f);
  Frames(1);
  // Reads the volumes afresh at each call. The indexes below rely on the device listing the
  // source's voice before the later knock.
  auto volumes = [&] {
    std::vector<float> v;
    for (const auto& [id, voice] : device().playing()) v.push_back(voice.params.volume);
    return v;
  };
  ASSERT_EQ(volumes().size(), 2u);
  EXPECT_FLOAT_EQ(volumes()[0], 0.5f);
  EXPECT_FLOAT_EQ(volumes()[1], 0.8f);
  audio().SetDucked(true);
  Frames(1);
  // Ducking multiplies each voice's own volume, so 0.5 and 0.8 keep their proportion.
  EXPECT_FLOAT_EQ(volumes()[0], 0.5f * AudioSystem::kDuckGain);
  EXPECT_FLOAT_EQ(volumes()[1], 0.8f * AudioSystem::kDuckGain);
  audio().SetDucked(false);
  Frames(1);
  // Only the looping source is checked, as the knock lasts just 0.1 s.
  EXPECT_FLOAT_EQ(volumes()[0], 0.5f);
}
}  // namespace
