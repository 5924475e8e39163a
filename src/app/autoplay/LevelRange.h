#pragma once
// "--levels A-B": level numbers as the grid shows them, 1 to 25; "7" alone is 7-7.
#include <string>

bool ParseLevelRange(const std::string& text, int& first, int& last);
