#pragma once
// The replay file, one item a line (words split by spaces; a name that may
// hold spaces comes last on its line):
//   busyhouse replay 1
//   build HASH | content HASH | seed N | clock YYYY-MM-DD HH:MM:SS
//   start load|request SCENE
//   store VALUE KEY
//   F dt STEP          F k KEY DOWN SOURCE     F a VALUE AXIS | F a- AXIS
//   F m DX DY          F l DX DY               F v DX DY (m and l alike: a drag of the view)
//   F p PINCH          F s X Y                 F w WIDTH HEIGHT DP (the screen)
//   F t X Y (a tap)     F c (the full-screen ad closed before frame F)    F d DIGEST (the state before frame F runs)
//   F S STEPS (the time steps of frames F, F+1 ...: one sign each, '!' + whole
//              1/960 s; '~' when the frame's step has a dt line of its own)
//   end FRAMES
// F is the frame's number (Time::frameCount while it runs); the game's own
// numbers are written in the shortest form that reads back to the same float.
// A frame no S or dt line names ran 1/60 s.
#include <cstdint>
#include <string>

#include "platform/core/Clock.h"

namespace ReplayFormat {
constexpr const char* kMagic = "busyhouse replay 1";
constexpr float kUsualStep = 1.0f / 60.0f;
constexpr long long kDigestEvery = 60;
// The window runs its frames by whole ticks of real time (StepGrid), so a
// frame's step is one sign of an S line.
constexpr int kTicksPerSecond = 960;
constexpr char kFirstStepSign = '!';
constexpr char kOwnLineSign = '~';
constexpr int kLongestSignedStep = kOwnLineSign - kFirstStepSign - 1;  // ticks
std::string ClockText(const DateTime& d);
// The shortest text that strtof reads back to exactly `v`.
std::string Number(float v);
// The S sign of a step, or kOwnLineSign when it is not a whole number of ticks.
char StepSign(float step);
}  // namespace ReplayFormat
