#pragma once
// The time since the program began: taken when the program's statics are
// set up, before main, so it covers everything the program itself does on
// the way to its first frame (loading its libraries comes before it).
namespace ProgramClock {
double SecondsSinceStart();
}  // namespace ProgramClock
