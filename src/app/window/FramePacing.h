#pragma once
// How the window's frames are paced, chosen once when the window opens:
// - real time: each frame runs the game by the real time that passed (a
//   stall counts as at most 0.1 s), in whole ticks (StepGrid), until the
//   player closes the window;
// - fixed frames: the same, for N frames as fast as they come, then a
//   screenshot of the last one if one was asked for;
// - the drawing walk: 1/60 s of game time a frame along the benchmark's walk
//   (DrawBench), every shown frame timed, a report at the end; with --frames
//   it stops there, as fixed frames do.
#include <memory>
#include <optional>
#include <string>

#include "app/window/DrawBench.h"
#include "app/window/StepGrid.h"

class FramePacing {
 public:
  virtual ~FramePacing() = default;
  // The game seconds frame `drawn` (0 for the first) runs; false ends the
  // window, with `problem` set when that is a failure.
  virtual bool NextStep(long long drawn, float elapsed, float& dt, std::string& problem);
  // Whether this frame runs the game at all (--frames 0 only draws).
  virtual bool RunsGame() const { return true; }
  // A frame was shown, `frame` after the one before.
  virtual void Shown(long long /*drawn*/, const BenchFrame& /*frame*/) {}
  // Frame `drawn` (counting from 1) has just been drawn at w x h; false when
  // it was the last, with `problem` set when that is a failure.
  virtual bool AfterDraw(long long /*drawn*/, int /*w*/, int /*h*/, std::string& /*problem*/) { return true; }
  // What the window prints when its frames are over.
  virtual std::string Report(int /*w*/, int /*h*/) const { return ""; }

  static constexpr float kLongestFrame = 0.1f;  // a stall (a drag of the window) is not a jump in the game

 private:
  StepGrid grid_;
};

class FixedFramePacing : public FramePacing {
 public:
  FixedFramePacing(long long frames, std::string screenshot) : frames_(frames), screenshot_(std::move(screenshot)) {}
  bool RunsGame() const override { return frames_ > 0; }
  bool AfterDraw(long long drawn, int w, int h, std::string& problem) override;

 private:
  long long frames_;
  std::string screenshot_;  // "" = none
};

// With --frames as well, the walk stops there (and takes the screenshot).
class DrawWalkPacing : public FramePacing {
 public:
  DrawWalkPacing(std::optional<long long> frames, const std::string& screenshot) {
    if (frames) limit_.emplace(*frames, screenshot);
  }
  bool NextStep(long long drawn, float elapsed, float& dt, std::string& problem) override;
  void Shown(long long drawn, const BenchFrame& frame) override { bench_.Record(drawn, frame); }
  bool AfterDraw(long long drawn, int w, int h, std::string& problem) override;
  std::string Report(int w, int h) const override;

 private:
  DrawBench bench_;
  std::optional<FixedFramePacing> limit_;
};

// The pacing the window's options ask for: the drawing walk, N frames, or real time.
std::unique_ptr<FramePacing> ChoosePacing(bool benchDraw, std::optional<long long> frames,
                                          const std::string& screenshot);
