#pragma once
// What a replay must match before it plays: the program that recorded it and
// the content it read, and the digest of the game's state it checks as it goes.
#include <cstdint>
#include <string>

namespace ReplayIdentity {
// A hash of the running executable: of the build ID its linker stamped in it
// (itself a hash of the linked program), else of its bytes; "unknown" where
// neither can be had. The ID is read in a few microseconds, while hashing the
// bytes took a start of the window some ten milliseconds.
std::string Build();
// A hash of every file under the content folder, with its path in the folder.
std::string Content();
// The state a replay must reach again at the same frame: the scene and its
// object counts, the frame and fixed-step counts, the game time, the step
// counter, the mother's pose and the store.
uint64_t StateDigest();
// The same with the frame count and game time given: those of the frame
// before, as a recording saved between two frames has them.
uint64_t StateDigest(long long frame, double time);
}  // namespace ReplayIdentity
