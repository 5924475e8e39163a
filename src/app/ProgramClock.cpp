/*
 * Measures against a steady clock, so a change of the system time does not shift the result.
 */
#include "app/ProgramClock.h"

#include <chrono>

namespace {
const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
}  // namespace

namespace ProgramClock {
double SecondsSinceStart() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }
}  // namespace ProgramClock
