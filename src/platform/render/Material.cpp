/*
 * Registers the reader for the "materials" section, which builds each material from JSON and adds
 * it to the assets.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/render/AssetJson.h"
#include "platform/render/Texture.h"

void RegisterMaterial() {
  AssetKinds::Register(
      "materials", [](const nlohmann::json& d) { Assets::Add(Material::FromJson(d)); },
      {{"texture", "textures", "a material without a texture shows its colour alone"}});
}

// Looked up by name on each call, so reading a material does not need its texture to be loaded
// first.
Texture* Material::textureAsset() const { return texture.empty() ? nullptr : Assets::Find<Texture>(texture); }

std::unique_ptr<Material> Material::FromJson(const nlohmann::json& d) {
  AssetJson j(d, "material", {"name", "color", "emission", "texture"});
  auto m = std::make_unique<Material>();
  m->name = j.Name();
  j.Read("color", m->color);
  j.Read("emission", m->emission);
  j.Read("texture", m->texture);
  return m;
}
