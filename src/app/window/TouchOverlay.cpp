/*
 * Draws the touch controls from their current state, which it only reads: the stick and its knob,
 * the outline of the look area, then the buttons. Shapes added later cover earlier ones, so the
 * order of the calls is the order of the layers.
 */
#include "app/window/TouchOverlay.h"

#include <imgui.h>

#include "app/window/UiFonts.h"
#include "platform/input/TouchControls.h"

namespace TouchOverlay {

void Paint(ImDrawList& list, const TouchControls& c, const UiFonts& fonts) {
  const ImU32 faint = IM_COL32(255, 255, 255, 40), edge = IM_COL32(255, 255, 255, 110),
              knob = IM_COL32(255, 255, 255, 150);
  const TouchStick& s = c.stick;
  const ImVec2 centre(s.centre.x, s.centre.y);
  list.AddCircleFilled(centre, s.radius, faint, 48);
  list.AddCircle(centre, s.radius, edge, 48, 2.0f);
  const Vector2 v = s.value();
  // The stick's y points up and the screen's points down, hence the minus: a value of (0, 1) puts
  // the knob's centre at the top of the ring.
  list.AddCircleFilled(ImVec2(centre.x + v.x * s.radius, centre.y - v.y * s.radius), s.radius * 0.4f, knob, 32);

  const Rect& a = c.look.area;
  list.AddRect(ImVec2(a.x + 2, a.y + 2), ImVec2(a.xMax() - 2, a.yMax() - 2), IM_COL32(255, 255, 255, 25), 8, 0, 2.0f);

  // Buttons sit on a dark backing with white letters and a shadow, so they
  // read over a white tiled floor as well as over a dark one.
  const ImU32 backing = IM_COL32(20, 24, 32, 150), label = IM_COL32(255, 255, 255, 240),
              shadow = IM_COL32(0, 0, 0, 200);
  for (const TouchButton& b : c.buttons) {
    const Rect& r = b.area;
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), backing, r.height * 0.2f);
    list.AddRect(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), edge, r.height * 0.2f, 0, 2.0f);
    // Letters scale with the button: one 100 pixels high gets a size of 30.
    const float size = r.height * 0.3f;
    ImFont* font = fonts.ForSize(size);
    const ImVec2 t = font->CalcTextSizeA(size, r.width, 0, b.label.c_str());
    // Half the spare room goes on each side: text 60 wide in a button of 100 starts 20 in.
    const ImVec2 at(r.x + (r.width - t.x) / 2, r.y + (r.height - t.y) / 2);
    list.AddText(font, size, ImVec2(at.x + 1.5f, at.y + 1.5f), shadow, b.label.c_str());
    list.AddText(font, size, at, label, b.label.c_str());
  }
}

}  // namespace TouchOverlay
