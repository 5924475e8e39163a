#include "app/window/TouchPresence.h"

#include <algorithm>

#include "app/window/AdOverlay.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace TouchPresence {
bool ControlsAct() { return Time::timeScale > 0 && !AdScreen::Top() && World::FindWithTag("Player") != nullptr; }

float BottomInset(float w, float h, float dp) {
  float inset = 0;
  for (const BannerPicture* b : AdScreen::Banners()) {
    if (!b->visible()) continue;
    const Rect r = AdOverlay::BannerArea(*b, w, h, dp);
    if (r.y > h / 2) inset = std::max(inset, h - r.y);
  }
  return inset;
}
}  // namespace TouchPresence
