#pragma once
// Where the banners of the simulated ad networks lie on the screen: each at
// its anchor, in its size in dp, and what the showing ones cover of the
// screen's top and bottom edges (the screen's safe area keeps clear of it).
// A banner anchored at the top (or a top corner) covers the top edge down to
// its lower side; one at the bottom likewise from below. A centred banner
// covers no edge: nothing can keep clear of the middle of the screen.
#include "platform/ads/AdScreen.h"
#include "platform/ui/Rect.h"
#include "platform/ui/SafeArea.h"

namespace BannerLayout {
// Where a banner lies on a screen of w x h pixels, `dp` pixels per dp.
Rect Area(const BannerPicture& b, float w, float h, float dp);
// What the visible banners cover of that screen's edges.
CoveredEdges Covered(float w, float h, float dp);
}  // namespace BannerLayout
