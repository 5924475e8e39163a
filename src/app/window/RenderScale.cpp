#include "app/window/RenderScale.h"

#include <algorithm>

namespace {
constexpr int kStepCount = static_cast<int>(sizeof RenderScale::kSteps / sizeof RenderScale::kSteps[0]);
}

RenderScale::RenderScale(std::optional<float> fixed) {
  if (fixed) fixed_ = std::clamp(*fixed, 0.25f, 1.0f);
}

void RenderScale::AddFrame(double seconds) {
  if (fixed_) return;
  recent_.push_back(seconds);
  if (static_cast<int>(recent_.size()) < kWindow) return;
  // The median, so one stall (a load, the window dragged) moves nothing.
  std::nth_element(recent_.begin(), recent_.begin() + kWindow / 2, recent_.end());
  const double median = recent_[kWindow / 2];
  recent_.clear();
  if (median > kTarget * 1.1 && step_ + 1 < kStepCount) {
    ++step_;
    return;
  }
  if (step_ > 0) {
    // The cost of a frame goes with the pixels drawn: the larger step would
    // take about (its scale / this scale)^2 as long. Go up only with room to
    // spare, so the scale does not swing between two steps.
    const double ratio = kSteps[step_ - 1] / kSteps[step_];
    if (median * ratio * ratio < kTarget * 0.85) --step_;
  }
}
