#pragma once
// Random play: a seeded stream of what a restless player does (taps on the
// buttons showing, keys, the move stick and the look axes, waits) across every
// scene. After each burst it checks what must always hold: the game's own
// ways back (home, back, no) reach the menu, game time runs in a level while
// no panel shows, the mother stays inside the house's bounds, and the menu
// holds as many objects each time it is reached again. Prints one summary
// line; the first broken rule is a line of its own and exit code 1.
#include "app/GameSession.h"

// Sets up the session (with a fresh store of its own) and plays `seconds` at
// 60 frames a second, seeded with the session's seed. The run is recorded to
// `record`; without one, a run that finds a problem keeps its replay as
// "random-input-seed-N.replay" in the current folder and says so.
#include <string>

int RunRandomInput(SessionOptions session, double seconds, const std::string& record = "");
