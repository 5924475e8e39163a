#pragma once
// The drawing resolution, fitted to the device by the measured frame time.
// Two things can come down: the 3D scene may be drawn at a lower internal
// resolution and scaled up (the UI staying at full resolution), and in a page
// the canvas itself may be drawn with fewer device pixels per CSS pixel than
// the screen has (a phone at pixel ratio 3 would otherwise fill nine pixels
// for each one it shows). The steps, from sharpest to cheapest, are every
// pair of a page ratio and a scene scale, ordered by what they cost. Left to
// itself it goes down as far as a frame needs to fit a 60 Hz frame, and up a
// step when the sharper picture would still fit. A player or a test can fix
// it instead (--render-scale, the quality setting).
#include <optional>
#include <vector>

#include "platform/render/RenderQuality.h"

class RenderScale {
 public:
  static constexpr float kSteps[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
  // Page canvas ratios tried below the device's own (capped at the first).
  static constexpr float kPageRatios[] = {2.0f, 1.5f, 1.0f};
  static constexpr double kTarget = 1.0 / 60.0;  // seconds a frame
  static constexpr int kWindow = 30;             // frames judged at once

  struct Step {
    float pixelRatio;  // canvas pixels per CSS pixel (1 in a desktop window)
    float scale;       // the 3D scene's share of the canvas resolution
    double cost;       // relative time of a frame at this step
  };

  // `fixed`: a scene scale (clamped to 0.25 .. 1) at the sharpest page ratio,
  // or none to follow the frame time. `deviceRatio`: the page's device pixel
  // ratio (leave 1 in a desktop window, whose pixels are what they are);
  // `ratioCap`: the highest page ratio to draw at.
  explicit RenderScale(std::optional<float> fixed = std::nullopt, float deviceRatio = 1.0f,
                       float ratioCap = kPageRatios[0]);
  // What the player's quality choice asks for on a device of that pixel
  // ratio; `fixed` (the command line's --render-scale) holds the scene scale
  // whatever the choice.
  static RenderScale ForQuality(RenderQuality quality, std::optional<float> fixed, float deviceRatio);
  // One frame's time from start to start, in seconds.
  void AddFrame(double seconds);
  // Forgets what was measured (after a scene load or a hidden page, whose
  // frames say nothing about drawing).
  void Restart() { recent_.clear(); }
  float scale() const { return fixed_ ? *fixed_ : steps_[step_].scale; }
  float pixelRatio() const { return steps_[fixed_ ? 0 : step_].pixelRatio; }
  bool automatic() const { return !fixed_.has_value(); }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::optional<float> fixed_;
  std::vector<Step> steps_;
  size_t step_ = 0;
  std::vector<double> recent_;
};
