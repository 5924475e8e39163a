/*
 * Saves the drawn frame as an RGB PNG. Save reads the back buffer, drops the alpha, has FlipRows
 * turn the rows over in place and hands the result to stb. It needs the GL context current and has
 * to run before the buffers are swapped, as the back buffer's contents are undefined after that.
 */
#include "app/window/Screenshot.h"

#include <algorithm>

#include "app/window/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Screenshot {

void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // The two rows close in from both ends: with height 5, rows 0 and 4 swap, then 1 and 3, and row
  // 2 stays put.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<long>(row * static_cast<size_t>(top)),
                     pixels.begin() + static_cast<long>(row * static_cast<size_t>(top + 1)),
                     pixels.begin() + static_cast<long>(row * static_cast<size_t>(bottom)));
}

bool Save(const std::string& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no pixels to save";
    return false;
  }
  // RGBA is the one read format every GL (GLES and WebGL too) must offer;
  // the picture keeps no alpha, so it is dropped after the read.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgba(count * 4);
  glReadBuffer(GL_BACK);
  // Packs the rows without padding, as rgba has no room for it: under an alignment of 8, a width
  // of 3 would take 16 bytes a row instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> pixels(count * 3);
  for (size_t i = 0; i < count; ++i)
    for (size_t c = 0; c < 3; ++c) pixels[i * 3 + c] = rgba[i * 4 + c];
  FlipRows(pixels, width, height, 3);
  if (!stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3)) {
    error = "cannot write the screenshot " + file;
    return false;
  }
  return true;
}

}  // namespace Screenshot
