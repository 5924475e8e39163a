#include "story/TypedLetters.h"

std::vector<std::string> TypedLetters(const std::string& text) {
  std::vector<std::string> letters;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    letters.push_back(text.substr(i, n));
    i += n;
  }
  return letters;
}
