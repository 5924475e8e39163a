#pragma once
// Writes a run to a replay file as it plays: a header (the build and content
// it ran with, the seed, the clock, the first scene, the store at the start),
// then per frame only what was not the usual (a time step other than 1/60 s,
// the input fed, taps), and a digest of the game's state every so many frames.
// Each frame's lines reach the file before the next frame runs, so a crash
// keeps what came before it. The clock is held at its start for the run, so
// the release gate reads the date the file says.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/input/InputSystem.h"

class ReplayRecorder : public InputSystem::Tape {
 public:
  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder() override;

  // `start` is "load" (the scene is loaded before the first frame) or
  // "request" (it loads in the first frame). False, with `problem` set,
  // when the file cannot be written.
  bool Open(const std::string& path, const std::string& start, const std::string& scene, uint64_t seed,
            std::string& problem);
  // The last digest and the frame count; the recording stops.
  void Finish();
  const std::string& path() const { return path_; }

  void Take(InputSystem::Feed& feed) override;

 private:
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::FILE* file_ = nullptr;
  std::string path_;
  std::map<std::string, float> axes_;
  float stickX_ = 0, stickY_ = 0;
  int width_ = -1, height_ = -1;
  float dp_ = -1;
};
