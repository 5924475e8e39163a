/*
 * Turns a banner's anchor and dp size into a pixel rectangle with y counted from the top, and
 * reduces the visible banners to the depth covered at the top and bottom. Banners on one edge
 * overlap rather than add up, so the deepest counts.
 */
#include "platform/ads/BannerLayout.h"

#include <algorithm>

namespace BannerLayout {

Rect Area(const BannerPicture& b, float w, float h, float dp) {
  // At dp 2, a 320 dp banner on a screen 600 wide is cut from 640 to 600.
  const float bw = b.widthDp > 0 ? std::min(w, b.widthDp * dp) : w;
  const float bh = std::min(h, b.heightDp * dp);
  // Starts at bottom centre; the cases change only what differs.
  float x = (w - bw) / 2, y = h - bh;
  switch (b.position) {
    case AdPosition::Top: y = 0; break;
    case AdPosition::Bottom: break;
    case AdPosition::TopLeft: x = 0; y = 0; break;
    case AdPosition::TopRight: x = w - bw; y = 0; break;
    case AdPosition::BottomLeft: x = 0; break;
    case AdPosition::BottomRight: x = w - bw; break;
    case AdPosition::Center: y = (h - bh) / 2; break;
  }
  return {x, y, bw, bh};
}

CoveredEdges Covered(float w, float h, float dp) {
  CoveredEdges e;
  for (const BannerPicture* b : AdScreen::Banners()) {
    if (!b->visible()) continue;
    const Rect r = Area(*b, w, h, dp);
    switch (b->position) {
      case AdPosition::Top:
      case AdPosition::TopLeft:
      case AdPosition::TopRight: e.top = std::max(e.top, r.yMax()); break;
      case AdPosition::Bottom:
      case AdPosition::BottomLeft:
      // With h 800 and a banner starting at y 700, the bottom is covered by 100.
      case AdPosition::BottomRight: e.bottom = std::max(e.bottom, h - r.y); break;
      case AdPosition::Center: break;
    }
  }
  return e;
}

}  // namespace BannerLayout
