/*
 * Folds window events into WindowState's flags and turns the game's cursor wishes into SDL calls
 * made only on a change.
 */
#include "app/window/WindowFocus.h"

#include "platform/input/Cursor.h"

bool OnWindowEvent(const SDL_WindowEvent& w, WindowState& s) {
  const bool wasAway = s.away();
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: s.hidden = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: s.hidden = false; break;
    case SDL_WINDOWEVENT_CLOSE: s.closed = true; break;
    default: break;
  }
  // True only on the step into being away: losing focus and then being minimised reports it once.
  return !wasAway && s.away();
}

void CursorApplier::Apply(bool focused) {
  // Cursor::lockState is left as it is when focus goes, so the next Apply after focus returns
  // locks again.
  const bool locked = Cursor::lockState == CursorLockMode::Locked && focused;
  const bool confined = Cursor::lockState == CursorLockMode::Confined && focused;
  if (locked != locked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  if (confined != confined_) SDL_SetWindowGrab(window_, confined ? SDL_TRUE : SDL_FALSE);
  if (Cursor::visible != visible_) SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
  locked_ = locked;
  confined_ = confined;
  visible_ = Cursor::visible;
}
