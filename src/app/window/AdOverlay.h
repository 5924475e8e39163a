#pragma once
// Draws what the simulated ad networks put on the screen, over the game and
// its canvas: each visible banner at its anchor and size in dp (the main
// network's on its request's "color_bg"), and the full-screen ad on top with
// its countdown and a close button. Where a banner lies is BannerLayout's.
// While a full-screen ad shows it takes every tap; a tap on the close button
// closes it, as the player expects.
#include "platform/ads/AdScreen.h"
#include "platform/ui/Rect.h"

struct ImDrawList;
class UiFonts;

namespace AdOverlay {
// The close button of a full-screen ad.
Rect CloseButton(float w, float h, float dp);

void Paint(ImDrawList& list, const UiFonts& fonts, float w, float h, float dp);
// True when a full-screen ad shows (the tap is the ad's, not the game's).
bool Tap(const Vector2& p, float w, float h, float dp);
}  // namespace AdOverlay
