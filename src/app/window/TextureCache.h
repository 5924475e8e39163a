#pragma once
// GL textures made from the game's texture assets (solid colours and small
// patterns), uploaded the first time something draws them.
#include <cstdint>
#include <map>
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

  GLuint Get(const Texture& t);
  // A 1x1 white texture, for untextured draws.
  GLuint White();

 private:
  GLuint Upload(int width, int height, const uint8_t* rgba);
  // Keyed by the asset's instance id: a replaced asset never reuses a stale picture.
  std::map<uint64_t, GLuint> textures_;
  GLuint white_ = 0;
};
