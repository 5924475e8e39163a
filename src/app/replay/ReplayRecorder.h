#pragma once
// Writes a run to a replay file as it plays: a header (the build and content
// it ran with, the seed, the clock, the first scene, the store at the start),
// then per frame only what was not the usual (a time step other than 1/60 s,
// the input fed, taps), and a digest of the game's state every so many frames.
// Each frame's lines reach the file before the next frame runs (the time steps
// of the window's frames go a second at a time), so a crash keeps what came
// before it. The clock is held at its start for the run, so the release gate
// reads the date the file says.
//
// The window also keeps the whole run in memory (a few kB a minute, up to
// kKeptLimit: days of play), so the pause menu can save it as a replay file
// at any moment; a replay cannot begin in the middle of a run, since the ad
// networks, the random source and the class-wide fields carry on across scenes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/input/InputSystem.h"

class ReplayRecorder : public InputSystem::Tape {
 public:
  static constexpr size_t kKeptLimit = 16u << 20;

  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder() override;

  // `start` is "load" (the scene is loaded before the first frame) or
  // "request" (it loads in the first frame). `path` "" writes no file; `keep`
  // keeps the run in memory for SaveCopy (at most `keptLimit` bytes). False,
  // with `problem` set, when the file cannot be written.
  bool Open(const std::string& path, const std::string& start, const std::string& scene, uint64_t seed,
            std::string& problem, bool keep = false, size_t keptLimit = kKeptLimit);
  // The last digest and the frame count; the recording stops.
  void Finish();
  const std::string& path() const { return path_; }

  // The recording that keeps its run in memory, or null when none does.
  static ReplayRecorder* Kept();
  // Asks for the run so far to be written as a replay file into `folder`;
  // it is written before the next frame runs, and ends with the state the
  // frame before left. saved() then tells how it went.
  void RequestSave(const std::string& folder);
  struct Saved {
    int count = 0;        // saves done so far
    std::string path;     // of the last one
    std::string problem;  // "" when it was written
    bool cut = false;     // the run outgrew the memory kept: the file holds its start
  };
  const Saved& saved() const { return saved_; }
  // The kept run as a complete replay file that ends before frame `frame`.
  std::string KeptReplay(long long frame) const;

  void Take(InputSystem::Feed& feed) override;

 private:
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Write(const std::string& text);
  // What ends a copy of the run before frame `frame`: the steps not yet
  // written, the digest of the state the frame before left, the frame count.
  std::string Ending(long long frame) const;
  void FlushSteps();
  void SaveNow();

  std::FILE* file_ = nullptr;
  bool open_ = false;
  std::string path_;
  bool keep_ = false;
  size_t keptLimit_ = 0;
  std::string kept_;
  std::string keptEnding_;  // set when the run outgrew the memory kept
  std::map<std::string, float> axes_;
  float stickX_ = 0, stickY_ = 0;
  int width_ = -1, height_ = -1;
  float dp_ = -1;
  long long stepsFrom_ = 0;  // the first frame of `steps_`
  std::string steps_;        // the S signs not yet written
  double lastFrameTime_ = 0;
  std::string saveFolder_;
  Saved saved_;
};
