/*
 * Smooths the frame time and paints it, with the frame's counts, as white text on a dark box in
 * the top left corner.
 */
#include "app/window/StatsOverlay.h"

#include <imgui.h>

#include <cstdio>

#include "app/window/UiFonts.h"

namespace StatsOverlay {

void AddFrame(FrameStats& s, float seconds) {
  // The first frame sets the value outright; later ones move it a tenth of the way, so 0.020 s
  // followed by a 0.010 s frame gives 0.019 s.
  s.frameSeconds = s.frameSeconds <= 0 ? seconds : s.frameSeconds + (seconds - s.frameSeconds) * 0.1f;
}

void Paint(ImDrawList& list, const FrameStats& s, const UiFonts& fonts) {
  char text[160];
  const float ms = s.frameSeconds * 1000.0f;
  std::snprintf(text, sizeof text, "%.2f ms  %.0f fps\n%d draw calls (%d meshes)\n%d objects\n3D at %.0f%%", ms,
                s.frameSeconds > 0 ? 1.0f / s.frameSeconds : 0.0f, s.drawCalls, s.meshes, s.objects,
                s.renderScale * 100.0f);
  const float size = 16.0f;
  ImFont* font = fonts.ForSize(size);
  const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0, text);
  // The box starts 6 pixels before the text and ends 6 after it.
  list.AddRectFilled(ImVec2(4, 4), ImVec2(16 + extent.x, 16 + extent.y), IM_COL32(0, 0, 0, 160), 4);
  list.AddText(font, size, ImVec2(10, 10), IM_COL32(255, 255, 255, 255), text);
}

}  // namespace StatsOverlay
