#pragma once
// The player's choice of drawing quality, kept in the preference store under
// "Quality" (absent reads as Auto):
//   Auto:  the drawing resolution follows the frame time, from at most two
//          device pixels per CSS pixel in a page down to what keeps frames smooth;
//   Sharp: always the screen's full resolution, however long a frame takes;
//   Fast:  one device pixel per CSS pixel, the 3D scene at 0.7 of that.
// The front end reads it every frame, so a change shows at once.
#include <string>

enum class RenderQuality { Auto = 0, Sharp = 1, Fast = 2 };

namespace RenderQualitySetting {
inline constexpr const char* kPrefKey = "Quality";
RenderQuality Get();
void Set(RenderQuality q);
// The next choice after `q`, round the three.
RenderQuality Next(RenderQuality q);
// "Auto", "Sharp" or "Fast", as the settings screen shows it.
std::string Name(RenderQuality q);
}  // namespace RenderQualitySetting
