/*
 * Opens the SDL window, its GL context and the ImGui context, and takes them down again. Open
 * works in stages and stops at the first failure, leaving the reason in error_; the destructor
 * undoes only the stages that were reached. The ImGui context can be started on its own
 * beforehand, and Open then keeps it.
 */
#include "app/window/GlWindow.h"

#include <imgui.h>

#include "app/window/Gl.h"

GlWindow::~GlWindow() {
  if (imguiStarted_) ImGui::DestroyContext();
  // The GL context goes before the window it was made for, and both before SDL's video system.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    // SDL is shut down as a whole only when no other subsystem is still running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also closes SDL's desktop bus link
  }
}

void GlWindow::SetFullscreen(bool on) {
  if (window_ && on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::fullscreen() const {
  // The desktop full screen flag is made of several bits, one shared with plain full screen, so
  // the whole mask is compared.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool GlWindow::Fail(const std::string& what) {
  // SDL_GetError gives the latest error, so call this right after the call that failed.
  error_ = what + ": " + SDL_GetError();
  return false;
}

bool GlWindow::Open(const std::string& title, const WindowRecord& wish, bool vsync) {
  // Fingers arrive as finger events only, so a tap is not also a click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // When controllers cannot start, video alone is tried, so the game still opens without them.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail("cannot start the video system");
  sdlStarted_ = true;
  // SDL falls back to an invisible window when no display answers; a player
  // would see nothing, so that counts as no window unless it was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    error_ = "no display could be opened (DISPLAY is \"" + std::string(SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "") +
             "\")";
    return false;
  }
#ifdef BH_GLES
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Rect usable;
  std::optional<WindowDimensions> display;
  // If the bounds cannot be read, `display` stays empty and Fit gets the wished size alone.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) display = WindowDimensions{usable.w, usable.h};
  const WindowDimensions size = WindowPlacement::Fit(wish.size, display);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (wish.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) return Fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, WindowPlacement::kSmallest.width, WindowPlacement::kSmallest.height);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return Fail(std::string("cannot create an OpenGL context (") + kGlslVersion + ")");
  SDL_GL_MakeCurrent(window_, context_);
#ifndef BH_GLES
  // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);  // in a page the browser paces the frames
#else
  (void)vsync;
#endif

  StartUi();
  return true;
}

void GlWindow::StartUi() {
  if (imguiStarted_) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the UI's state is kept between runs
  io.LogFilename = nullptr;
  imguiStarted_ = true;
}
