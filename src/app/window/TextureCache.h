#pragma once
// GL textures made from the game's texture assets (solid colours and small
// patterns), uploaded the first time something draws them.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "app/window/Gl.h"

class Texture;

namespace TexturePixels {
// The asset's pixels as RGBA bytes, rows from the top.
std::vector<uint8_t> Rgba(const Texture& t);
}

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // How the sampler hands a texel to a shader: as stored (sRGB, for the UI,
  // which blends in screen colours) or decoded to linear light (for the
  // scene, which shades in linear light; the sampler decodes more cheaply
  // than a shader can). Each use keeps a texture of its own.
  enum class Decode { AsStored, SrgbToLinear };
  GLuint Get(const Texture& t, Decode decode = Decode::AsStored);
  // A 1x1 white texture, for untextured draws.
  GLuint White();

 private:
  GLuint Upload(int width, int height, const uint8_t* rgba, Decode decode = Decode::AsStored);
  // Keyed by the asset's instance id: a replaced asset never reuses a stale picture.
  std::map<std::pair<uint64_t, Decode>, GLuint> textures_;
  GLuint white_ = 0;
};
