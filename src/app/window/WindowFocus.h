#pragma once
// The window's focus and the cursor: when the window is away (unfocused,
// hidden, minimised) the keys are let go and the sound waits; the cursor is
// locked, confined or hidden as the game asks, but only while focused.
#include <SDL.h>

// The window's own reasons for silence and for letting go of the keys.
struct WindowState {
  bool focused = true;
  bool hidden = false;
  bool closed = false;
  bool away() const { return !focused || hidden; }
};

// Applies a window event; returns true when the window went away just now.
bool OnWindowEvent(const SDL_WindowEvent& w, WindowState& s);

// The cursor as the game asks for it, changed only when the ask changes.
class CursorApplier {
 public:
  explicit CursorApplier(SDL_Window* w) : window_(w) {}
  void Apply(bool focused);

 private:
  SDL_Window* window_;
  bool locked_ = false, confined_ = false, visible_ = true;
};
