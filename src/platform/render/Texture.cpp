#include "platform/render/Texture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/render/AssetJson.h"

namespace {
constexpr int kMaxSide = 4096;

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Whether the point (0..1 across, 0..1 down) lies in a five-pointed star
// centred in the unit square with one point straight up.
bool InsideStar(float u, float v) {
  constexpr float kPi = 3.14159265f;
  float px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    const float radius = (i % 2 == 0) ? 0.5f : 0.5f * 0.382f;
    const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    px[i] = 0.5f + radius * std::cos(angle);
    py[i] = 0.52f + radius * std::sin(angle);
  }
  bool inside = false;  // crossings of a ray to the right
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > v) != (py[j] > v) && u < (px[j] - px[i]) * (v - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
  return inside;
}

}  // namespace

void RegisterTexture() {
  AssetKinds::Register("textures", [](const nlohmann::json& d) {
    Assets::Add(Texture::FromJson(d));
  });
}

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
    case TexturePattern::Star:
      // A five-pointed star, point up, filling the square: the reward stars.
      return InsideStar((x + 0.5f) / width, (y + 0.5f) / height) ? color : color2;
    case TexturePattern::Arrow: {
      // An arrowhead filling the square, pointing up turned `cell` degrees
      // clockwise: on-screen pointers, one texture per direction.
      const float a = static_cast<float>(cell) * 3.14159265f / 180.0f;
      const float du = (x + 0.5f) / width - 0.5f, dv = (y + 0.5f) / height - 0.5f;
      // The pixel turned back by the same angle lands on the upright arrowhead.
      const float u = du * std::cos(a) + dv * std::sin(a) + 0.5f, v = -du * std::sin(a) + dv * std::cos(a) + 0.5f;
      return v >= 0.1f && v <= 0.9f && std::fabs(u - 0.5f) <= (v - 0.1f) / 0.8f * 0.45f ? color : color2;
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
