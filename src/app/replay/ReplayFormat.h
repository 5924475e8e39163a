#pragma once
// The replay file, one item a line (words split by spaces; a name that may
// hold spaces comes last on its line):
//   busyhouse replay 1
//   build HASH | content HASH | seed N | clock YYYY-MM-DD HH:MM:SS
//   start load|request SCENE
//   store VALUE KEY
//   F dt STEP          F k KEY DOWN SOURCE     F a VALUE AXIS | F a- AXIS
//   F m DX DY          F l DX DY               F p PINCH      F s X Y
//   F w WIDTH HEIGHT DP (the screen)
//   F t X Y (a tap)     F c (the full-screen ad closed before frame F)    F d DIGEST (the state before frame F runs)
//   end FRAMES
// F is the frame's number (Time::frameCount while it runs); numbers of the
// game's own are written as hexadecimal floats, so they read back exact.
#include <cstdint>
#include <string>

#include "platform/core/Clock.h"

namespace ReplayFormat {
constexpr const char* kMagic = "busyhouse replay 1";
constexpr float kUsualStep = 1.0f / 60.0f;
constexpr long long kDigestEvery = 60;
std::string ClockText(const DateTime& d);
}  // namespace ReplayFormat
