#pragma once
// The SDL window with its OpenGL 3.3 core context (GLES 3.0 in the web build)
// and the ImGui context whose draw lists hold the canvas (UiRenderer draws
// them). Resizable and high-DPI aware: the game draws in drawable pixels,
// which may be more than the window's size in screen units.
#include <SDL.h>

#include <string>

#include "app/window/WindowPlacement.h"

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // False, with a one-line reason in error(), when no window or context
  // opens. The size is made to fit the display (WindowPlacement::Fit).
  bool Open(const std::string& title, const WindowRecord& wish, bool vsync);
  // The ImGui context alone, which needs no window: the letters can be baked
  // before Open, while the GL driver loads. Open starts it when this did not.
  void StartUi();
  // Full screen on the window's display, or back to the window it was.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }

  void WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
  void DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  bool Fail(const std::string& what);
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  bool imguiStarted_ = false;
  std::string error_;
};
