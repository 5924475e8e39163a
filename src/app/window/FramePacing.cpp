/*
 * Decides how much game time each frame runs and when the frames end. The drawing walk hands its
 * end to an optional fixed-frame pacing, so a frame limit and its screenshot work the same way in
 * both.
 */
#include "app/window/FramePacing.h"

#include <algorithm>

#include "app/window/Screenshot.h"

bool FramePacing::NextStep(long long drawn, float elapsed, float& dt, std::string&) {
  // The first frame has no earlier one to measure from, so it gets 1/60 s.
  dt = drawn == 0 ? 1.0f / 60.0f : grid_.Next(std::clamp(elapsed, 0.0f, kLongestFrame), kLongestFrame);
  return true;
}

bool FixedFramePacing::AfterDraw(long long drawn, int w, int h, std::string& problem) {
  // With frames_ at 3, draws 1 and 2 go on and draw 3 ends the run; at 0 one frame is still drawn.
  if (drawn < std::max(frames_, 1LL)) return true;
  if (!screenshot_.empty()) Screenshot::Save(screenshot_, w, h, problem);
  return false;
}

bool DrawWalkPacing::NextStep(long long drawn, float, float& dt, std::string& problem) {
  dt = DrawBench::kStep;
  // The walk begins once the scene's start steps have shown the briefing.
  if (drawn == 1 && !bench_.Begin(problem)) return false;
  return drawn < 1 || bench_.Place(drawn - 1);
}

bool DrawWalkPacing::AfterDraw(long long drawn, int w, int h, std::string& problem) {
  return !limit_ || limit_->AfterDraw(drawn, w, h, problem);
}

std::string DrawWalkPacing::Report(int w, int h) const {
  return DrawBench::Report(DrawBench::Summarise(bench_.frames()), w, h);
}

std::unique_ptr<FramePacing> ChoosePacing(bool benchDraw, std::optional<long long> frames,
                                          const std::string& screenshot) {
  if (benchDraw) return std::make_unique<DrawWalkPacing>(frames, screenshot);
  if (frames) return std::make_unique<FixedFramePacing>(*frames, screenshot);
  return std::make_unique<FramePacing>();
}
