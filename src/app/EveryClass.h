#pragma once

// Registers every class the scene files may name: the runtime's first, then
// the game's folders, then the demo's. Called once at start-up
// (GameSession::Setup) and by the test, fuzz and benchmark programs; a second
// call does nothing.
void RegisterEveryClass();
