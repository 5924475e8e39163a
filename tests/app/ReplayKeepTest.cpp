// The window's recording kept in memory: "Save a replay" writes the run so
// far as a whole replay file that ends with the state the last frame left,
// and a run that outgrows the memory kept still saves its start, complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/replay/ReplayIdentity.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempFolderPath.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

// Runs a test world frame by frame with a recorder open, then reads back the replay files it wrote
// and compares them with the run. RequestSave only asks for a save and the next frame carries it
// out, so a test steps one more frame before it looks at saved(). Each test starts with time and
// input reset and a preference store in a temporary folder, which also takes the replay files.
class ReplayKeep : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Time::Reset();
    InputSystem::Instance().Reset();
    folder = TempFolderPath("busyhouse-replay-keep");
    PlayerPrefs::Open(folder.string());
    // Set before a test opens its recorder, because the first test expects the replay to carry a
    // store with Level 3.
    PlayerPrefs::SetInt("Level", 3);
  }
  void TearDown() override {
    InputSystem::Instance().Reset();
    // The store lives in the folder removed next, so it is closed first.
    PlayerPrefs::Close();
    fs::remove_all(folder);
    TestWorld::TearDown();
  }
  static Replay ReadSaved(const ReplayRecorder& r) {
    Replay replay;
    // EXPECT and not ASSERT: a fatal assertion compiles only in a function that returns void, and
    // this one returns the replay.
    EXPECT_EQ(ReplayPlayer::Read(r.saved().path, replay), "");
    return replay;
  }
  fs::path folder;
};

TEST_F(ReplayKeep, ASaveHoldsTheRunSoFarAndTheStateTheLastFrameLeft) {
  ReplayRecorder recorder;
  std::string problem;
  ASSERT_TRUE(recorder.Open("", "load", "GamePlay", 5, problem, true)) << problem;
  EXPECT_EQ(ReplayRecorder::Kept(), &recorder);
  Frames(3, 1.0f / 48.0f);  // steps of the window's grid, not the usual
  InputSystem::Instance().Press(KeyCode::W);
  Frames(1);
  recorder.RequestSave(folder.string());
  EXPECT_EQ(recorder.saved().count, 0) << "written before the next frame, not inside this one";
  // Taken after frame 4 and before frame 5 runs. The save happens during frame 5, yet must end
  // with this digest.
  const uint64_t left = ReplayIdentity::StateDigest();
  Frames(1);
  ASSERT_EQ(recorder.saved().count, 1);
  EXPECT_EQ(recorder.saved().problem, "");
  EXPECT_FALSE(recorder.saved().cut);
  EXPECT_EQ(fs::path(recorder.saved().path).parent_path(), folder);
  EXPECT_NE(fs::path(recorder.saved().path).filename().string().find("frame4"), std::string::npos);

  const Replay replay = ReadSaved(recorder);
  EXPECT_EQ(replay.seed, 5u);
  EXPECT_EQ(replay.scene, "GamePlay");
  EXPECT_EQ(replay.store.at("Level"), 3);
  EXPECT_EQ(replay.frames, 4) << "the frame running when it was written is not in it";
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(replay.frame[f].step, 1.0f / 48.0f) << "frame " << f;
  EXPECT_EQ(replay.frame[4].step, 1.0f / 60.0f);
  ASSERT_EQ(replay.frame[4].events.size(), 1u);
  EXPECT_EQ(replay.frame[4].events[0], (InputSystem::Event{KeyCode::W, true, InputSystem::Device}));
  // Frames count from 1, and the entry after the last one holds the closing digest: with 4 frames,
  // entry 5 has the state frame 4 left.
  ASSERT_TRUE(replay.frame[5].digest.has_value());
  EXPECT_EQ(*replay.frame[5].digest, left);

  // A second save is a file of its own; the first stays as it was.
  Frames(2);
  recorder.RequestSave(folder.string());
  Frames(1);
  ASSERT_EQ(recorder.saved().count, 2);
  // Frame 5 wrote the first file, frames 6 and 7 follow, and frame 8 writes this one without being
  // in it.
  EXPECT_EQ(ReadSaved(recorder).frames, 7);
  const auto replays = std::count_if(fs::directory_iterator(folder), fs::directory_iterator{},
                                     [](const fs::directory_entry& e) { return e.path().extension() == ".replay"; });
  EXPECT_EQ(replays, 2);
  recorder.Finish();
  EXPECT_EQ(ReplayRecorder::Kept(), nullptr);
}

TEST_F(ReplayKeep, ARunThatOutgrowsTheMemoryKeptSavesItsStartComplete) {
  ReplayRecorder recorder;
  std::string problem;
  ASSERT_TRUE(recorder.Open("", "load", "GamePlay", 1, problem, true, 900)) << problem;
  // Press and release fall in separate frames, so 200 turns give 400 frames with an event in each,
  // enough to outgrow the limit of 900 passed to Open.
  for (int i = 0; i < 200; ++i) {
    InputSystem::Instance().Press(KeyCode::W);
    Frames(1);
    InputSystem::Instance().Release(KeyCode::W);
    Frames(1);
  }
  recorder.RequestSave(folder.string());
  Frames(1);
  ASSERT_EQ(recorder.saved().problem, "");
  EXPECT_TRUE(recorder.saved().cut);
  const Replay replay = ReadSaved(recorder);
  EXPECT_GT(replay.frames, 0);
  EXPECT_LT(replay.frames, 100) << "the run went on for 400 frames past the memory kept";
  EXPECT_TRUE(replay.frame[static_cast<size_t>(replay.frames) + 1].digest.has_value()) << "it ends as a whole one";
  EXPECT_LT(fs::file_size(recorder.saved().path), 2000u);
}

TEST_F(ReplayKeep, ARecordingThatKeepsNothingIsNotOfferedForSaving) {
  const fs::path file = folder / "run.replay";
  {
    // Nothing calls Finish here: the recorder's destructor, at the end of this block, has to leave
    // a complete file before it is read below.
    ReplayRecorder recorder;
    std::string problem;
    ASSERT_TRUE(recorder.Open(file.string(), "load", "GamePlay", 1, problem)) << problem;
    EXPECT_EQ(ReplayRecorder::Kept(), nullptr);
    Frames(2);
  }
  Replay replay;
  EXPECT_EQ(ReplayPlayer::Read(file.string(), replay), "");
  EXPECT_EQ(replay.frames, 2);
}
