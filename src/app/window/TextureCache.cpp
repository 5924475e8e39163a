/*
 * Turns texture assets into GL textures on first use and keeps them until the cache is destroyed.
 * Get looks for the asset's id and decode together; on a miss it reads the pixels through Rgba and
 * passes them to Upload, which White uses too. Uploading and destroying both need the GL context
 * current.
 */
#include "app/window/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace {
// Clamping comes first so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

namespace TexturePixels {
std::vector<uint8_t> Rgba(const Texture& t) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Color c = t.PixelAt(x, y);
      out.insert(out.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    }
  return out;
}
}  // namespace TexturePixels

TextureCache::~TextureCache() {
  for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Upload(int width, int height, const uint8_t* rgba, Decode decode) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint stored = decode == Decode::SrgbToLinear ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, stored, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Small patterns (checkers, stripes) stay crisp when stretched.
  const GLint filter = (width <= 64 && height <= 64) ? GL_NEAREST : GL_LINEAR;
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, so without this
  // line the texture would be incomplete and not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

// A miss leaves the new texture bound to the active unit while a hit binds nothing, so the caller
// has to bind the returned name itself.
GLuint TextureCache::Get(const Texture& t, Decode decode) {
  const std::pair<uint64_t, Decode> key{t.instanceId(), decode};
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  const std::vector<uint8_t> pixels = TexturePixels::Rgba(t);
  return textures_[key] = Upload(t.width, t.height, pixels.data(), decode);
}

GLuint TextureCache::White() {
  if (!white_) {
    const uint8_t px[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, px);
  }
  return white_;
}
