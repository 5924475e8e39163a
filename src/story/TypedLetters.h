#pragma once
// Splits a text into the letters a typing effect shows one at a time. Texts
// are UTF-8: a letter is one character with all its bytes, so a half-typed
// text never shows a broken character.
#include <string>
#include <vector>

std::vector<std::string> TypedLetters(const std::string& text);
