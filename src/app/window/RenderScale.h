#pragma once
// The render scale: the 3D scene may be drawn at a lower internal resolution
// and scaled up to the window, the UI staying sharp at full resolution. Left
// to itself it follows the measured frame time: down a step when frames take
// longer than a 60 Hz frame, up a step when the larger picture would still
// fit. A player or a test can fix it instead (--render-scale).
#include <optional>
#include <vector>

class RenderScale {
 public:
  static constexpr float kSteps[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
  static constexpr double kTarget = 1.0 / 60.0;  // seconds a frame
  static constexpr int kWindow = 30;             // frames judged at once

  // A fixed scale (clamped to 0.25 .. 1), or none to follow the frame time.
  explicit RenderScale(std::optional<float> fixed = std::nullopt);
  // One frame's time from start to start, in seconds.
  void AddFrame(double seconds);
  // Forgets what was measured (after a scene load, whose frames say nothing
  // about drawing).
  void Restart() { recent_.clear(); }
  float scale() const { return fixed_ ? *fixed_ : kSteps[step_]; }
  bool automatic() const { return !fixed_.has_value(); }

 private:
  std::optional<float> fixed_;
  int step_ = 0;
  std::vector<double> recent_;
};
