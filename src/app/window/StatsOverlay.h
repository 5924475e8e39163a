#pragma once
// The --stats overlay: frame time, frames a second, draw calls and objects.
struct ImDrawList;
class UiFonts;

struct FrameStats {
  float frameSeconds = 0;  // smoothed
  int drawCalls = 0;       // scene and UI
  int meshes = 0;
  int objects = 0;
  float renderScale = 1;   // of the 3D scene
};

namespace StatsOverlay {
// Moves the smoothed frame time towards this frame's.
void AddFrame(FrameStats& s, float seconds);
void Paint(ImDrawList& list, const FrameStats& s, const UiFonts& fonts);
}  // namespace StatsOverlay
