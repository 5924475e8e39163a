#pragma once
// The game's key code (KeyCode.h) for an SDL key, or KeyCode::None for keys
// the game has no name for.
#include <SDL.h>

namespace KeyMap {
int FromSdl(SDL_Keycode key);
}
