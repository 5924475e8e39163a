/*
 * Paints the canvas interface and the GUI calls into an ImGui draw list. Paint walks the world's
 * objects in the order ForEachObject gives them, later ones over earlier ones, and sends each
 * visible object's image and text to PaintImage and PaintText; the GUI calls go on top. A button's
 * look is worked out from the pointer each time and tints its image, not its text. Lines breaks
 * text for both labels and GUI calls, and elements_ counts what was painted.
 */
#include "app/window/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "app/window/FillShape.h"
#include "app/window/TextureCache.h"
#include "app/window/UiFonts.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
ImU32 ToU32(const Color& c) {
  // The clamp matters because IM_COL32 shifts the bytes into place without masking them: a value
  // above 255 would spill into the next channel. 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The button that a tap at this point would reach (as UI::Tap finds it).
const Button* ButtonUnder(const Vector2& p) {
  GameObject* top = UI::Raycast(p);
  // The topmost hit is often a label or icon inside a button, so the search climbs through the
  // parents to the nearest enabled button. One that is not interactable also ends the search.
  for (GameObject* o = top; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (Button* b : o->GetComponents<Button>())
      if (b->enabled) return b;
  return nullptr;
}

// A fan of `points` (unit square of `r`) with texture coordinates from `uv0` to `uv1`.
void Fan(ImDrawList& list, const std::vector<Vector2>& points, const Rect& r, ImVec2 uv0, ImVec2 uv1, ImU32 col) {
  if (points.size() < 3) return;
  const int n = static_cast<int>(points.size());
  // Must match exactly what is written below: a square has 4 vertices and 2 triangles, so 6
  // indices.
  list.PrimReserve((n - 2) * 3, n);
  // Read after the reserve, which may start a new vertex range, and before the writes, which each
  // advance it.
  const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const Vector2& p : points)
    list.PrimWriteVtx(ImVec2(r.x + p.x * r.width, r.y + p.y * r.height),
                      ImVec2(uv0.x + p.x * (uv1.x - uv0.x), uv0.y + p.y * (uv1.y - uv0.y)), col);
  // Every triangle shares point 0: for a square 0-1-2 and 0-2-3. The points must therefore form a
  // shape that can be fanned out from its first point.
  for (int i = 1; i + 1 < n; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
}
}  // namespace

namespace CanvasLooks {

ButtonLook LookOf(const Button& b, const Vector2& pointer, bool pointerInside, bool pointerDown) {
  // Searches the UI on each call; Paint finds the button once and uses the other overload.
  return LookOf(b, pointerInside ? ButtonUnder(pointer) : nullptr, pointerDown);
}

ButtonLook LookOf(const Button& b, const Button* underPointer, bool pointerDown) {
  // Tested first, so a button that is not interactable never looks hovered or pressed.
  if (!b.interactable) return ButtonLook::Disabled;
  if (underPointer != &b) return ButtonLook::Normal;
  return pointerDown ? ButtonLook::Pressed : ButtonLook::Hovered;
}

// The result is multiplied into the image's colour: white changes nothing, and the disabled tint
// turns an alpha of 0.8 into 0.4.
Color Tint(ButtonLook look) {
  switch (look) {
    case ButtonLook::Normal: return {1, 1, 1, 1};
    case ButtonLook::Hovered: return {0.9f, 0.9f, 0.9f, 1};
    case ButtonLook::Pressed: return {0.7f, 0.7f, 0.7f, 1};
    case ButtonLook::Disabled: return {0.78f, 0.78f, 0.78f, 0.5f};
  }
  return {1, 1, 1, 1};
}

}  // namespace CanvasLooks

// The views point into `text`, so they are valid only as long as it is unchanged. A width of 0 or
// less breaks at newlines alone.
std::vector<std::string_view> CanvasPainter::Lines(ImFont& font, float size, std::string_view text, float width) {
  std::vector<std::string_view> lines;
  const float scale = size / font.FontSize;
  size_t start = 0;
  // The test includes text.size() so that a newline at the end yields a last empty line: "a\n"
  // gives "a" and "". An empty text gives one empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    const char* b = text.data() + start;
    const char* e = text.data() + nl;
    if (b == e) lines.emplace_back();
    while (b < e) {
      const char* cut = width > 0 ? font.CalcWordWrapPositionA(scale, b, e, width) : e;
      if (cut <= b) cut = b + 1;  // a word wider than the box still moves on
      std::string_view line(b, static_cast<size_t>(cut - b));
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      b = cut;
      while (b < e && *b == ' ') ++b;
    }
    start = nl + 1;
  }
  return lines;
}

void CanvasPainter::PaintImage(ImDrawList& list, const Image& image, const Rect& r, const Color& tint) {
  const Color c = Multiply(image.color, tint);
  if (c.a <= 0) return;
  Rect box = r;
  const Texture* tex = image.texture.get();
  ImVec2 uv0(0, 0), uv1(1, 1);
  if (tex) {
    if (image.preserveAspect && tex->width > 0 && tex->height > 0 && r.width > 0 && r.height > 0) {
      const float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
      // Fits the picture into the rectangle and centres it: a square texture in a box of 200 by
      // 100 becomes 100 by 100, moved 50 to the right. The tests above keep zero sizes out of the
      // divisions.
      const float w = std::min(r.width, r.height * aspect), h = w / aspect;
      box = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(*tex))));
  } else {
    // Without a texture every vertex samples the font atlas's white pixel, which gives plain
    // colour while the list's font texture is bound.
    uv0 = uv1 = ImGui::GetFontTexUvWhitePixel();
  }
  // The fill polygon is laid over the fitted box, so a partial fill cuts the picture and not the
  // empty margin.
  Fan(list, FillShape::Polygon(image.fillMethod, image.fillAmount), box, uv0, uv1, ToU32(c));
  if (tex) list.PopTextureID();
}

void CanvasPainter::PaintText(ImDrawList& list, const Text& text, const Rect& r, float scale) {
  if (text.text.empty() || text.color.a <= 0) return;
  const float size = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
  ImFont* font = fonts_.ForSize(size);
  const std::vector<std::string_view> lines = Lines(*font, size, text.text, r.width);
  const float lineHeight = size;
  const float total = lineHeight * static_cast<float>(lines.size());
  // The alignment is the share of free space above the text: two lines of 20 in a height of 100
  // leave 60, so 0.5 starts 30 down. Text taller than the box makes this negative and sticks out.
  float y = r.y + (r.height - total) * text.verticalAlign();
  for (std::string_view line : lines) {
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size());
    const float x = r.x + (r.width - extent.x) * text.horizontalAlign();
    // Whole pixels keep the glyphs sharp; `y` itself stays unrounded so that the error does not
    // add up over the lines. The end pointer is needed because the views are not null-terminated.
    list.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), ToU32(text.color), line.data(),
                 line.data() + line.size());
    y += lineHeight;
  }
}

void CanvasPainter::PaintGuiCalls(ImDrawList& list) {
  for (const GuiCommand& c : GUI::Commands()) {
    const Rect& r = c.rect;
    if (c.kind == GuiCommand::Kind::Texture) {
      const Texture* tex = c.texture.get();
      if (!tex) continue;
      list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(*tex))), ImVec2(r.x, r.y),
                    ImVec2(r.xMax(), r.yMax()), ImVec2(0, 0), ImVec2(1, 1), ToU32(c.color));
    } else if (!c.text.empty()) {
      const float size = GUI::LabelSize();
      ImFont* font = fonts_.ForSize(size);
      float y = r.y;
      // Lines wrap at the rectangle's width, but its height does not limit them.
      for (std::string_view line : Lines(*font, size, c.text, r.width)) {
        list.AddText(font, size, ImVec2(r.x, y), ToU32(c.color), line.data(), line.data() + line.size());
        y += size;
      }
    }
    ++elements_;
  }
}

void CanvasPainter::Paint(ImDrawList& list, const PointerState& pointer) {
  elements_ = 0;
  // The button under the pointer, looked for once a frame and only when a
  // button is drawn: a search of the whole UI per button costs more than
  // the rest of the painting.
  std::optional<const Button*> underPointer;
  auto buttonUnderPointer = [&] {
    // Two kinds of empty: an unset optional means not searched yet, a null pointer inside it means
    // that no button was found, which is remembered too.
    if (!underPointer) underPointer = pointer.inside ? ButtonUnder(pointer.position) : nullptr;
    return *underPointer;
  };
  World::ForEachObject(
      [&](GameObject& g) {
        if (!UI::Visible(g)) return;
        const Image* image = g.GetComponent<Image>();
        const Text* text = g.GetComponent<Text>();
        if ((!image || !image->enabled) && (!text || !text->enabled)) return;
        const std::optional<Rect> r = UI::ScreenRect(g);
        if (!r) return;
        if (image && image->enabled) {
          Color tint{1, 1, 1, 1};
          // A disabled Button component leaves the image untinted.
          if (const Button* b = g.GetComponent<Button>(); b && b->enabled)
            tint = CanvasLooks::Tint(CanvasLooks::LookOf(*b, buttonUnderPointer(), pointer.down));
          PaintImage(list, *image, *r, tint);
          // Image and text count separately, so an object with both adds two.
          ++elements_;
        }
        if (text && text->enabled) {
          PaintText(list, *text, *r, UI::CanvasOf(g)->scaleFactor());
          ++elements_;
        }
      },
      false);
  // Comes last so that the GUI calls lie over the whole canvas.
  PaintGuiCalls(list);
}
