#pragma once
// Draws the canvas elements (images and panels with their fill, texts,
// buttons in their hover, pressed and disabled looks) and the immediate-mode
// GUI calls of this frame onto an ImGui draw list, in scene order, so later
// elements lie on top. Only drawing: taps go through UI::Tap.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

struct ImDrawList;
struct ImFont;
class Button;
class GameObject;
class Image;
class Text;
class TextureCache;
class UiFonts;

enum class ButtonLook { Normal, Hovered, Pressed, Disabled };

namespace CanvasLooks {
// How a button draws under a pointer at `pointer` (held down or not).
ButtonLook LookOf(const Button& b, const Vector2& pointer, bool pointerInside, bool pointerDown);
// The same, with the button a tap at the pointer would reach already found
// (null when none, or when the pointer is outside the window).
ButtonLook LookOf(const Button& b, const Button* underPointer, bool pointerDown);
// The colour multiplier of each look.
Color Tint(ButtonLook look);
}  // namespace CanvasLooks

struct PointerState {
  Vector2 position{0, 0};
  bool inside = false;  // over the window
  bool down = false;    // primary button or a finger held
};

class CanvasPainter {
 public:
  CanvasPainter(TextureCache& textures, const UiFonts& fonts) : textures_(textures), fonts_(fonts) {}

  void Paint(ImDrawList& list, const PointerState& pointer);
  // Number of elements drawn last time.
  int elementsDrawn() const { return elements_; }

  // Breaks text into the lines that fit `width` at `size` pixels (newlines kept).
  static std::vector<std::string_view> Lines(ImFont& font, float size, std::string_view text, float width);

 private:
  void PaintImage(ImDrawList& list, const Image& image, const Rect& r, const Color& tint);
  void PaintText(ImDrawList& list, const Text& text, const Rect& r, float scale);
  void PaintGuiCalls(ImDrawList& list);

  TextureCache& textures_;
  const UiFonts& fonts_;
  int elements_ = 0;
};
