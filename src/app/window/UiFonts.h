#pragma once
// DejaVu Sans baked at a few sizes into the UI font atlas; text is drawn with
// the nearest baked size at or above the size asked for, scaled to fit.
#include <string>
#include <vector>

struct ImFont;

class UiFonts {
 public:
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Adds the fonts to the current ImGui atlas and bakes its pixels (a few
  // milliseconds of work with no GL call, so it may come before the window);
  // without the font file, the atlas's built-in font is used (and one line
  // says so).
  void Load(const std::string& file = kFontFile);
  ImFont* ForSize(float pixels) const;

 private:
  std::vector<ImFont*> fonts_;  // ascending baked sizes
};
