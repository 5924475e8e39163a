#pragma once
// The pointer's lock and visibility as the game asks for them; the window
// front end applies them (relative mouse mode when locked).
enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
  static inline CursorLockMode lockState = CursorLockMode::None;
  static inline bool visible = true;
  static void Reset() {
    lockState = CursorLockMode::None;
    visible = true;
  }
};
