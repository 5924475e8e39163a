#pragma once
// A texture asset (section "textures"): a solid colour or a small procedural
// pattern, so the game ships no image files. UI images and GUI::DrawTexture
// use them; the front end uploads the pixels.
//   { "name": "crosshair", "width": 16, "height": 16, "pattern": "checker",
//     "color": "#FFFFFF", "color2": "#000000", "cell": 4 }
#include <array>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/NamedEnumField.h"

enum class TexturePattern { Solid, Checker, Stripes, Gradient, Ring, Star, Arrow };
template <>
struct EnumNames<TexturePattern> {
  static constexpr std::array names{"solid", "checker", "stripes", "gradient", "ring", "star", "arrow"};
};
template <>
struct FieldTraits<TexturePattern> : NamedEnumTraits<TexturePattern> {};

class Texture : public Asset {
 public:
  int width = 1;
  int height = 1;
  TexturePattern pattern = TexturePattern::Solid;
  Color color;                  // the main colour
  Color color2{0, 0, 0, 0};     // the second colour of a pattern
  int cell = 8;                 // checker square / stripe width in pixels; an arrow's turn in degrees (360: up)

  // The colour of pixel (x, y), origin top-left; outside the texture it is clear.
  Color PixelAt(int x, int y) const;

  // Reads one description of the "textures" section; FieldValueError on bad values.
  static std::unique_ptr<Texture> FromJson(const nlohmann::json& description);
};
