#pragma once
// Draws the on-screen touch controls: the move stick with its knob where the
// finger holds it, the edge of the look pad, and the key buttons.
struct ImDrawList;
class TouchControls;
class UiFonts;

namespace TouchOverlay {
void Paint(ImDrawList& list, const TouchControls& controls, const UiFonts& fonts);
}
