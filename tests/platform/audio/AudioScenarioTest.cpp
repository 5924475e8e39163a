/*
 * Runs the "expect played" scenario command against the real audio system with a context that has
 * no world. The command returns true or fills in a message, and the test compares that outcome
 * after plays, a mark and a pause.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "app/scenario/ScenarioCommands.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace {
class NoWorldContext : public ScenarioContext {
 public:
  // Always fails with a message, so a command that needed an object could not pass here.
  GameObject* Resolve(const std::string&, std::string& error) override {
    error = "no objects here";
    return nullptr;
  }
  void RunFrames(int) override {}
  // Tests the condition once and ignores the time limit, because no frames can run.
  bool RunUntil(const std::function<bool()>& done, float) override { return done(); }
  MemorySink& log() override { return sink; }
  MemorySink sink;
};

using AudioScenarioTest = AudioWorld;

TEST_F(AudioScenarioTest, ExpectPlayedCountsHeardPlaysSinceTheMark) {
  AudioClip* chime = ReadSound(R"({ "name": "chime", "frequency": "E5", "duration": 0.2 })");
  ASSERT_NE(chime, nullptr);
  const ScenarioCommand* played = ScenarioCommands::Find("expect played");
  ASSERT_NE(played, nullptr);
  NoWorldContext ctx;
  auto expect = [&](const std::string& n) {
    std::string message;
    return (*played)(ctx, {"chime", n}, message) ? std::string("ok") : message;
  };
  AudioSource::PlayClipAtPoint(chime, {0, 0, 0});
  AudioSource::PlayClipAtPoint(chime, {0, 0, 0});
  EXPECT_EQ(expect("2"), "ok");
  audio().MarkPlays();
  EXPECT_EQ(expect("0"), "ok");
  // No frame runs before the next play, so the pause must count from the moment it is set.
  AudioListener::pause = true;
  AudioSource::PlayClipAtPoint(chime, {0, 0, 0});
  EXPECT_EQ(expect("1"), "chime played 1 times, got 0");
  EXPECT_EQ(expect("many"), "the count \"many\" is not a count from 0 to 2147483647");
}
}  // namespace
