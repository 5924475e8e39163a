/*
 * Paints the state held by AdScreen into an ImGui draw list and routes taps to the full-screen ad.
 * Paint draws the visible banners first and the full-screen ad after them, so the ad covers them.
 * CloseButton gives the one rectangle that both the drawing and Tap use, so callers must pass both
 * the same width, height and dp scale.
 */
#include "app/window/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/window/UiFonts.h"
#include "platform/ads/BannerLayout.h"

namespace {
constexpr float kCloseDp = 44.0f;   // a finger-sized button
constexpr float kMarginDp = 12.0f;

// Reads six hex digits as red, green and blue: "FF8000" gives 255, 128, 0. Another length, such as
// "#FF8000" with its seven characters, or a character that is no hex digit gives the fallback.
ImU32 FromHex(const std::string& rgb, ImU32 fallback) {
  if (rgb.size() != 6) return fallback;
  char* end = nullptr;
  const unsigned long v = std::strtoul(rgb.c_str(), &end, 16);
  if (*end != '\0') return fallback;
  return IM_COL32((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, 255);
}

void CentredText(ImDrawList& list, const UiFonts& fonts, const std::string& text, float size, const ImVec2& centre,
                 ImU32 colour) {
  ImFont* font = fonts.ForSize(size);
  // A wrap width of 0 turns wrapping off, so the text is measured as it is drawn.
  const ImVec2 t = font->CalcTextSizeA(size, 10000.0f, 0, text.c_str());
  list.AddText(font, size, ImVec2(centre.x - t.x / 2, centre.y - t.y / 2), colour, text.c_str());
}

void PaintBanner(ImDrawList& list, const UiFonts& fonts, const BannerPicture& b, float w, float h, float dp) {
  const Rect r = BannerLayout::Area(b, w, h, dp);
  const ImVec2 a(r.x, r.y), z(r.xMax(), r.yMax());
  list.AddRectFilled(a, z, FromHex(b.background, IM_COL32(70, 70, 80, 255)));
  list.AddRect(a, z, IM_COL32(255, 255, 255, 160), 0, 0, std::max(1.0f, dp));
  // The caption takes 40% of the banner's height but at most 18 dp: a height of 50 dp would give
  // 20 and is capped, 30 dp gives 12.
  const float size = std::min(r.height * 0.4f, 18.0f * dp);
  // A width of 0 dp stands for the whole screen, so the caption works it out: 1080 pixels at a dp
  // of 3 show as 360.
  CentredText(list, fonts, "Ad  " + std::to_string(b.widthDp ? b.widthDp : static_cast<int>(w / dp)) + " x " +
                               std::to_string(b.heightDp),
              size, ImVec2(r.x + r.width / 2, r.y + r.height / 2), IM_COL32(255, 255, 255, 230));
  list.AddText(fonts.ForSize(10 * dp), 10 * dp, ImVec2(r.x + 3 * dp, r.y + 2 * dp), IM_COL32(255, 230, 120, 255), "Ad");
}

void PaintFullScreen(ImDrawList& list, const UiFonts& fonts, const FullScreenAd& ad, float w, float h, float dp) {
  list.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(16, 18, 28, 245));
  // A simple advertised "product": a card in the middle.
  const float cw = std::min(w * 0.7f, 520 * dp), ch = std::min(h * 0.55f, 300 * dp);
  const ImVec2 c(w / 2, h / 2);
  list.AddRectFilled(ImVec2(c.x - cw / 2, c.y - ch / 2), ImVec2(c.x + cw / 2, c.y + ch / 2), IM_COL32(155, 48, 255, 255),
                     12 * dp);
  CentredText(list, fonts, ad.title, 34 * dp, ImVec2(c.x, c.y - ch * 0.15f), IM_COL32(255, 255, 255, 255));
  // The part before the first dot is shown; without a dot, find returns npos and substr keeps the
  // whole string.
  CentredText(list, fonts, "Test ad of the " + ad.format.substr(0, ad.format.find('.')) + " network", 18 * dp,
              ImVec2(c.x, c.y + ch * 0.15f), IM_COL32(240, 230, 255, 255));

  // Rounded up, so 0.2 seconds left still shows as 1 and "Ad finished" appears only when no time
  // remains.
  const int left = static_cast<int>(std::ceil(ad.remaining()));
  const std::string countdown = left > 0 ? "Ad ends in " + std::to_string(left) + " s" : "Ad finished";
  list.AddText(fonts.ForSize(16 * dp), 16 * dp, ImVec2(kMarginDp * dp, kMarginDp * dp), IM_COL32(255, 255, 255, 220),
               countdown.c_str());

  const Rect b = AdOverlay::CloseButton(w, h, dp);
  const ImVec2 bc(b.x + b.width / 2, b.y + b.height / 2);
  list.AddCircleFilled(bc, b.width / 2, IM_COL32(255, 255, 255, 230), 32);
  // Half the extent of the cross, kept well inside the circle: for a 44 dp button about 9.7 dp
  // each way from the centre.
  const float k = b.width * 0.22f;
  list.AddLine(ImVec2(bc.x - k, bc.y - k), ImVec2(bc.x + k, bc.y + k), IM_COL32(20, 20, 30, 255), 3 * dp);
  list.AddLine(ImVec2(bc.x - k, bc.y + k), ImVec2(bc.x + k, bc.y - k), IM_COL32(20, 20, 30, 255), 3 * dp);
}
}  // namespace

namespace AdOverlay {

// Measured from the top right corner, so the height is not needed. At a width of 400 and a dp of 1
// it starts at x 344, y 12 and is 44 on each side.
Rect CloseButton(float w, float, float dp) {
  const float s = kCloseDp * dp, m = kMarginDp * dp;
  return {w - m - s, m, s, s};
}

void Paint(ImDrawList& list, const UiFonts& fonts, float w, float h, float dp) {
  for (const BannerPicture* b : AdScreen::Banners())
    if (b->visible()) PaintBanner(list, fonts, *b, w, h, dp);
  if (const FullScreenAd* ad = AdScreen::Top()) PaintFullScreen(list, fonts, *ad, w, h, dp);
}

bool Tap(const Vector2& p, float w, float h, float dp) {
  if (!AdScreen::Top()) return false;
  // The whole square counts, including the corners outside the drawn circle, and the countdown is
  // not consulted.
  if (CloseButton(w, h, dp).Contains(p)) AdScreen::Close();
  return true;
}

}  // namespace AdOverlay
