#pragma once
// Immediate-mode drawing from OnGUI steps, in screen pixels (origin top-left).
// Each frame's calls are collected into a list the front end draws after the
// frame; the list is emptied at the start of the next frame's GUI phase.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Rect.h"

struct GuiCommand {
  enum class Kind { Texture, Label };
  Kind kind = Kind::Label;
  Rect rect;
  Ref<Texture> texture;  // Kind::Texture
  std::string text;      // Kind::Label
  Color color;           // GUI::color when the call was made
};

namespace GUI {
// Tint of the following calls (white: as drawn).
inline Color color;
// A null texture draws nothing.
void DrawTexture(const Rect& r, Texture* texture);
void Label(const Rect& r, const std::string& text);
// The height of a label's letters in screen pixels: 16 device-independent
// pixels, so a label reads the same on a screen of three pixels to the point.
float LabelSize();
// This frame's calls, in call order.
const std::vector<GuiCommand>& Commands();
void Clear();
}  // namespace GUI
