#include "platform/render/Texture.h"

#include <cmath>

#include "platform/content/AssetKinds.h"
#include "platform/render/AssetJson.h"

namespace {
constexpr int kMaxSide = 4096;

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const bool registered = AssetKinds::Register("textures", [](const nlohmann::json& d) {
  Assets::Add(Texture::FromJson(d));
});
}  // namespace

Color Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const int c = cell > 0 ? cell : 1;
  switch (pattern) {
    case TexturePattern::Solid:
      return color;
    case TexturePattern::Checker:
      return ((x / c + y / c) % 2 == 0) ? color : color2;
    case TexturePattern::Stripes:
      return ((x / c) % 2 == 0) ? color : color2;
    case TexturePattern::Gradient:  // top to bottom
      return Mix(color, color2, height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f);
    case TexturePattern::Ring: {
      // A ring of width `cell` touching the edges: crosshairs and markers.
      const float cx = (width - 1) / 2.0f, cy = (height - 1) / 2.0f;
      const float r = std::hypot(x - cx, y - cy);
      const float outer = std::min(width, height) / 2.0f;
      return (r <= outer && r >= outer - static_cast<float>(c)) ? color : color2;
    }
  }
  return color;
}

std::unique_ptr<Texture> Texture::FromJson(const nlohmann::json& d) {
  AssetJson j(d, "texture", {"name", "width", "height", "pattern", "color", "color2", "cell"});
  auto t = std::make_unique<Texture>();
  t->name = j.Name();
  j.Read("width", t->width);
  j.Read("height", t->height);
  j.Read("pattern", t->pattern);
  j.Read("color", t->color);
  j.Read("color2", t->color2);
  j.Read("cell", t->cell);
  if (t->width < 1 || t->height < 1 || t->width > kMaxSide || t->height > kMaxSide)
    throw FieldValueError("texture \"" + t->name + "\": width and height must be 1 to " + std::to_string(kMaxSide));
  if (t->cell < 1) throw FieldValueError("texture \"" + t->name + "\": cell must be at least 1");
  return t;
}
