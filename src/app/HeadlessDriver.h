#pragma once
// Runs the game with no window: frames of 1/60 s as fast as the machine
// allows, until the game quits or the frame count is reached.
#include <cstdint>
#include <string>

// With `record`, the run's replay is written there (`seed`: the session's).
int RunHeadless(const std::string& firstScene, long long frames, const std::string& record = "", uint64_t seed = 1);
