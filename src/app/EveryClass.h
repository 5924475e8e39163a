#pragma once
#include <cstddef>

// Registers every class the scene files may name: the runtime's first, then
// the game's folders, then the demo's. Called once at start-up
// (GameSession::Setup) and by the test, fuzz and benchmark programs; a second
// call does nothing.
void RegisterEveryClass();

// The same lists one at a time, in the same order, for a start that spreads
// them over the page's frames. A list registers once, however often it is
// asked for; RegisterEveryClass then registers only the lists left.
size_t ClassListCount();
void RegisterClassList(size_t list);
