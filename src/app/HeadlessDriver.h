#pragma once
// Runs the game with no window: frames of 1/60 s as fast as the machine
// allows, until the game quits or the frame count is reached.
#include <string>

int RunHeadless(const std::string& firstScene, long long frames);
