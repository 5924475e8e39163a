#pragma once
// A material asset (section "materials"): the colour and glow of a primitive
// mesh, optionally with a texture named from the "textures" section.
//   { "name": "lampGlow", "color": "#FFF2CC", "emission": [1, 0.9, 0.6], "texture": "tiles" }
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class Texture;

class Material : public Asset {
 public:
  Color color;                  // main colour
  Color emission{0, 0, 0, 1};   // black: no glow
  std::string texture;          // empty: none

  // The named texture, or nullptr when there is none (or it is unknown).
  Texture* textureAsset() const;
  bool emits() const { return emission.r > 0 || emission.g > 0 || emission.b > 0; }

  static std::unique_ptr<Material> FromJson(const nlohmann::json& description);
};
