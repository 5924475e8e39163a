#pragma once
// Plays a replay file back headless, frame for frame: the recorded time
// steps, the recorded input in place of any other, the taps at the frames
// they came in. Every recorded digest is checked against the state reached;
// the first that differs ends the playback and says at which frame.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/core/Math.h"
#include "platform/input/InputSystem.h"

struct ReplayFrame {
  float step = 1.0f / 60.0f;
  std::vector<InputSystem::Event> events;
  std::map<std::string, std::optional<float>> axes;  // nullopt: no longer set
  Vector2 mouse{0, 0}, look{0, 0};
  float pinch = 0;
  std::optional<Vector2> stick;
  std::vector<Vector2> taps;
  int adCloses = 0;  // before the frame runs
  struct ScreenSize {
    int width, height;
    float dp;
  };
  std::optional<ScreenSize> screen;
  std::optional<uint64_t> digest;
};

struct Replay {
  std::string build, content, clock, start, scene;
  uint64_t seed = 1;
  std::map<std::string, int> store;
  long long frames = 0;
  std::vector<ReplayFrame> frame;  // by frame number, 0 unused
};

namespace ReplayPlayer {
// Reads a replay file; "" or what is wrong with it (its line).
std::string Read(const std::string& path, Replay& out);
// Why this build with this content cannot play it back ("" when it can).
std::string Refusal(const Replay& r);
// The whole `--replay FILE` run: 0 when every digest matched, 1 when one
// differed, 2 when the file could not be played.
int Run(const std::string& path, SessionOptions session);
}  // namespace ReplayPlayer
