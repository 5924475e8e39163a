#pragma once
// Writing the picture on screen to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace Screenshot {
// GL gives rows bottom first; a PNG wants them top first.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);
// Reads the back buffer (width x height, RGB) and writes it; false, with the
// reason in `error`, when the file cannot be written.
bool Save(const std::string& file, int width, int height, std::string& error);
}  // namespace Screenshot
