#pragma once
// The drawing benchmark: the window plays one fixed walk of the mother
// through the house in GamePlay (yard, every room, back out), the game's own
// camera following her, and times every frame that is drawn. The walk moves
// her directly, as a ghost that no trigger notices, so no level step or panel
// interrupts it, and it advances by 1/60 s a frame so every run draws the
// same frames whatever the machine's speed.
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct BenchFrame {
  double seconds = 0;  // from the start of this frame to the start of the next
  int drawCalls = 0;
  long long triangles = 0;
  float renderScale = 1;
};

struct BenchSummary {
  int frames = 0;
  double medianMs = 0, p99Ms = 0, meanFps = 0;
  int drawCallsMedian = 0, drawCallsMax = 0;
  long long trianglesMedian = 0, trianglesMax = 0;
  float scaleFirst = 1, scaleLast = 1, scaleMedian = 1;
};

class DrawBench {
 public:
  static constexpr const char* kScene = "GamePlay";
  static constexpr float kStep = 1.0f / 60.0f;  // game seconds a frame
  static constexpr int kWarmupFrames = 30;      // first frames build caches and are not counted

  // Lets play begin as a player would (closes the briefing) and takes the
  // mother out of the physics world. False, with the reason, when the scene
  // has no mother.
  bool Begin(std::string& why);
  // Places the mother for frame `frame`; false once the walk is over.
  bool Place(long long frame);
  // Keeps one drawn frame's figures (warm-up frames are dropped).
  void Record(long long frame, const BenchFrame& f);
  const std::vector<BenchFrame>& frames() const { return frames_; }

  static BenchSummary Summarise(std::vector<BenchFrame> frames);
  // The closing lines: frame time, frames a second, draw calls, triangles.
  static std::string Report(const BenchSummary& s, int width, int height);

  // Where the walk is after `seconds` of it: position on the floor and the
  // direction she faces; `done` once past its end.
  static void PathAt(float seconds, Vector3& position, Vector3& facing, bool& done);

 private:
  std::vector<BenchFrame> frames_;
};
