#include "app/window/RenderScale.h"

#include <algorithm>

namespace {
// A frame's time goes with the pixels filled: the canvas's own (clearing it,
// the UI, scaling the scene up) and the scene's. Half a canvas's worth of
// the first kind is about what the house costs under a software renderer.
constexpr double kCanvasShare = 0.5;

double Cost(float ratio, float scale) {
  return static_cast<double>(ratio) * ratio * (kCanvasShare + static_cast<double>(scale) * scale);
}
}  // namespace

RenderScale::RenderScale(std::optional<float> fixed, float deviceRatio, float ratioCap) {
  if (fixed) fixed_ = std::clamp(*fixed, 0.25f, 1.0f);
  const float top = deviceRatio > 0 ? std::min(deviceRatio, std::max(ratioCap, 1.0f)) : 1.0f;
  std::vector<float> ratios{top};
  for (float r : kPageRatios)
    if (r < top) ratios.push_back(r);
  for (float r : ratios)
    for (float s : kSteps) steps_.push_back({r, s, Cost(r, s)});
  std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.cost > b.cost; });
}

RenderScale RenderScale::ForQuality(RenderQuality quality, std::optional<float> fixed, float deviceRatio) {
  switch (quality) {
    case RenderQuality::Sharp: return RenderScale(fixed.value_or(1.0f), deviceRatio, deviceRatio);
    case RenderQuality::Fast: return RenderScale(fixed.value_or(0.7f), deviceRatio, 1.0f);
    case RenderQuality::Auto: break;
  }
  return RenderScale(fixed, deviceRatio);
}

void RenderScale::AddFrame(double seconds) {
  if (fixed_) return;
  recent_.push_back(seconds);
  if (static_cast<int>(recent_.size()) < kWindow) return;
  // The median, so one stall (a load, the window dragged) moves nothing.
  std::nth_element(recent_.begin(), recent_.begin() + kWindow / 2, recent_.end());
  const double median = recent_[kWindow / 2];
  recent_.clear();
  const double now = steps_[step_].cost;
  if (median > kTarget * 1.1) {
    // Straight to the sharpest step that should fit, or the cheapest there is.
    size_t next = step_ + 1;
    while (next + 1 < steps_.size() && median * steps_[next].cost / now > kTarget) ++next;
    step_ = std::min(next, steps_.size() - 1);
    return;
  }
  // Up only with room to spare, so the picture does not swing between two steps.
  if (step_ > 0 && median * steps_[step_ - 1].cost / now < kTarget * 0.85) --step_;
}
