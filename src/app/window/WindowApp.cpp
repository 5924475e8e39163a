#include "app/window/WindowApp.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/window/AdOverlay.h"
#include "app/window/CanvasPainter.h"
#include "app/window/DrawBench.h"
#include "app/window/EventRouter.h"
#include "app/window/FrameLoop.h"
#include "app/window/GamepadInput.h"
#include "app/window/GlWindow.h"
#include "app/window/PageCanvas.h"
#include "app/window/RenderScale.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/StagedStart.h"
#include "app/window/StatsOverlay.h"
#include "app/window/TextureCache.h"
#include "app/window/TouchOverlay.h"
#include "app/window/TouchPresence.h"
#include "app/window/UiRenderer.h"
#include "app/window/UiFonts.h"
#include "app/window/WindowAudio.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"

namespace {
constexpr float kLongestFrame = 0.1f;  // a stall (a drag of the window) is not a jump in the game

int Fail(const std::string& why) {
  std::fprintf(stderr, "busyhouse: %s\n", why.c_str());
  return 1;
}

// The window's own reasons for silence and for letting go of the keys.
struct WindowState {
  bool focused = true;
  bool hidden = false;
  bool closed = false;
  bool away() const { return !focused || hidden; }
};

// Applies a window event; returns true when the window went away just now.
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
  return !wasAway && s.away();
}

// The cursor as the game asks for it, changed only when the ask changes.
class CursorApplier {
 public:
  explicit CursorApplier(SDL_Window* w) : window_(w) {}
  void Apply(bool focused) {
    const bool locked = Cursor::lockState == CursorLockMode::Locked && focused;
    const bool confined = Cursor::lockState == CursorLockMode::Confined && focused;
    if (locked != locked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (confined != confined_) SDL_SetWindowGrab(window_, confined ? SDL_TRUE : SDL_FALSE);
    if (Cursor::visible != visible_) SDL_ShowCursor(Cursor::visible ? SDL_ENABLE : SDL_DISABLE);
    locked_ = locked;
    confined_ = confined;
    visible_ = Cursor::visible;
  }

 private:
  SDL_Window* window_;
  bool locked_ = false, confined_ = false, visible_ = true;
};

int UiDrawCalls(const ImDrawData* d) {
  int n = 0;
  for (int i = 0; d && i < d->CmdListsCount; ++i) n += d->CmdLists[i]->CmdBuffer.Size;
  return n;
}
}  // namespace

static int RunWindowFrames(const WindowOptions& o) {
  // What the last session left, unless the command line says otherwise.
  WindowRecord wish = WindowPlacement::Load(o.stateFile).value_or(WindowRecord{});
  if (o.size) wish = {*o.size, false};
  if (o.fullscreen) wish.fullscreen = true;
  GlWindow window;
  if (o.benchDraw && !o.size) wish = WindowRecord{};  // the benchmark always draws at 1280x720
  if (!window.Open("Busy House", wish, !o.frames.has_value() && !o.benchDraw)) return Fail(window.error());
  WindowRecord remembered{wish.size, window.fullscreen()};
  if (!window.fullscreen()) window.WindowSize(remembered.size.width, remembered.size.height);

  TextureCache textures;
  SceneRenderer renderer(textures);
  std::string problem;
  UiFonts fonts;
  UiRenderer ui;
  CanvasPainter painter(textures, fonts);
  // The slow parts of the start, one a frame (see StagedStart); the first
  // scene is loaded by the last.
  StagedStart start;
  start.Add("Preparing the drawing...", [&](std::string& why) {
    renderer.SetBatching(o.batching);
    return renderer.Init(why);
  });
  start.Add("Setting the letters...", [&](std::string& why) {
    fonts.Load();
    return ui.Init(why);
  });

  Application::headless = false;
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  WindowGatedDevice* audio = WindowAudio::Install();
  InputSystem& input = InputSystem::Instance();
  EventRouter router(input);
  GamepadInput gamepads(input);
  gamepads.OpenAttached();
  CursorApplier cursor(window.window());
  WindowState state;
  FrameStats stats;
  RenderQuality quality = RenderQualitySetting::Get();
  RenderScale renderScale = RenderScale::ForQuality(quality, o.renderScale, PageCanvas::DeviceRatio());
  const Scene* shownScene = nullptr;

  auto updateView = [&] {
    ViewScale v;
    window.WindowSize(v.windowWidth, v.windowHeight);
    window.DrawableSize(v.drawableWidth, v.drawableHeight);
    const bool changed = v.drawableWidth != router.view().drawableWidth || v.drawableHeight != router.view().drawableHeight;
    router.SetView(v);
    Application::screenWidth = v.drawableWidth;
    Application::screenHeight = v.drawableHeight;
    const bool touch = (o.touch || SDL_GetNumTouchDevices() > 0) && TouchPresence::ControlsAct();
    router.SetTouchBottomInset(TouchPresence::BottomInset(static_cast<float>(v.drawableWidth),
                                                          static_cast<float>(v.drawableHeight), router.dpScale()));
    if (touch != router.touchShown() || (touch && changed)) router.SetTouchShown(touch);
  };
  updateView();

  int result = 0;
  auto finish = [&](int code) {
    WindowAudio::Uninstall();
    Application::SetUrlOpener(nullptr);
    Application::headless = true;
    input.ReleaseAll();
    return code;
  };
  const std::string firstScene = o.benchDraw ? DrawBench::kScene : o.firstScene;
  start.Add("Opening the house...", [&](std::string& why) {
    if (Runtime::Get().LoadNow(firstScene)) return true;
    why = "the scene \"" + firstScene + "\" could not be loaded";
    return false;
  });
  DrawBench bench;

  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 last = started, frameStart = started;
  long long drawn = 0;
  // A frame is shown when the next one has been worked out, or at the end.
  bool drawnNotShown = false;
  auto present = [&] {
    if (!drawnNotShown) return;
    drawnNotShown = false;
    window.Swap();
    const Uint64 frameEnd = SDL_GetPerformanceCounter();
    const double frameSeconds = static_cast<double>(frameEnd - frameStart) / static_cast<double>(frequency);
    frameStart = frameEnd;
    if (o.benchDraw)
      bench.Record(drawn, {frameSeconds, stats.drawCalls, renderer.trianglesDrawn(), stats.renderScale});
    renderScale.AddFrame(frameSeconds);
  };
  // One frame of the window; false once the window is done.
  auto frame = [&]() -> bool {
#ifdef __EMSCRIPTEN__
    // A page cannot close itself (it would leave a frozen picture): quitting
    // goes back to the menu.
    if (Application::quitRequested()) {
      Application::ResetQuit();
      SceneManager::LoadScene("Menu");
    }
#endif
    if (Application::quitRequested() || state.closed) return false;
    if (!start.done()) {
      if (start.RunNext(problem)) return true;
      result = Fail(problem);
      return false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) state.closed = true;
      if (e.type == SDL_WINDOWEVENT) {
        if (OnWindowEvent(e.window, state)) router.ReleaseAll();
        audio->SetWindowAway(state.away());
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window.fullscreen())
          remembered.size = {e.window.data1, e.window.data2};
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        window.SetFullscreen(!window.fullscreen());
        remembered.fullscreen = window.fullscreen();
        continue;
      }
      if (!router.Handle(e)) gamepads.Handle(e);
    }
    if (state.closed) return false;
    updateView();
    const Uint64 now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    float dt = drawn == 0 ? 1.0f / 60.0f : std::clamp(elapsed, 0.0f, kLongestFrame);
    if (o.benchDraw) {
      // The walk begins once the scene's start steps have shown the briefing.
      if (drawn == 1 && !bench.Begin(problem)) {
        result = Fail(problem);
        return false;
      }
      if (drawn >= 1 && !bench.Place(drawn - 1)) return false;
      dt = DrawBench::kStep;
    }
    gamepads.Update(dt);
    router.EndFrame();

    const bool runFrame = !o.frames || *o.frames > 0;
    if (o.beforeFrame && !o.beforeFrame()) return false;
    if (runFrame) Runtime::Get().Frame(dt);
    WindowAudio::OpenWhenAllowed(*audio);
    WindowAudio::FollowCamera(*audio);
    cursor.Apply(state.focused);

    const int w = Application::screenWidth, h = Application::screenHeight;
    // All that needs no GL comes first, while the GL may still be filling
    // the frame before: a software renderer does that on threads of its own.
    renderer.Prepare();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(dt, 0.0001f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    painter.Paint(list, {router.pointer(), router.pointerInside(), router.pointerDown()});
    if (router.touchShown()) TouchOverlay::Paint(list, input.touch(), fonts);
    AdOverlay::Paint(*ImGui::GetForegroundDrawList(), fonts, static_cast<float>(w), static_cast<float>(h),
                     router.dpScale());
    StatsOverlay::AddFrame(stats, elapsed);
    if (o.stats) StatsOverlay::Paint(*ImGui::GetForegroundDrawList(), stats, fonts);
    ImGui::Render();
    present();
    if (&Runtime::Get().scene() != shownScene) {
      shownScene = &Runtime::Get().scene();
      renderScale.Restart();
    }
    if (RenderQualitySetting::Get() != quality) {
      quality = RenderQualitySetting::Get();
      renderScale = RenderScale::ForQuality(quality, o.renderScale, PageCanvas::DeviceRatio());
    }
    PageCanvas::UseRatio(renderScale.pixelRatio());

    renderer.Draw(w, h, renderScale.scale());
    ui.Render(ImGui::GetDrawData(), w, h);
    stats.drawCalls = renderer.drawCalls() + UiDrawCalls(ImGui::GetDrawData());
    stats.meshes = renderer.meshesDrawn();
    stats.renderScale = renderScale.scale();
    stats.objects = static_cast<int>(Runtime::Get().scene().objectCount() + Runtime::Get().persistentScene().objectCount());
    ++drawn;
    drawnNotShown = true;
    if (drawn == 1) StagedStart::FirstFrameDrawn();

    const bool lastFrame = o.frames && drawn >= std::max(*o.frames, 1LL);
    if (lastFrame && !o.screenshot.empty() && !Screenshot::Save(o.screenshot, w, h, problem)) {
      result = Fail(problem);
      return false;
    }
    return !lastFrame;  // the last frame is shown by what follows
  };
  // What follows the last frame.
  auto wrapUp = [&]() -> int {
    present();
    if (o.benchDraw && result == 0)
      std::fputs(DrawBench::Report(DrawBench::Summarise(bench.frames()), Application::screenWidth,
                                   Application::screenHeight)
                     .c_str(),
                 stdout);

    if (o.frames || o.stats) {
      const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(frequency);
      std::fprintf(stderr, "busyhouse: drew %lld frames at %dx%d in %.2f s (%.1f frames a second)\n", drawn,
                   Application::screenWidth, Application::screenHeight, seconds,
                   seconds > 0 ? static_cast<double>(drawn) / seconds : 0.0);
    }
    if (!o.frames) {
      std::string why;
      if (!WindowPlacement::Save(o.stateFile, remembered, why))
        std::fprintf(stderr, "busyhouse: the window's size was not remembered: %s\n", why.c_str());
    }
    return finish(result);
  };
  return FrameLoop::Run(frame, wrapUp);
}

int RunWindow(const WindowOptions& o) {
  // The options are copied onto the lasting stack: in the browser the frames
  // read them after this call's own stack has been handed back.
  return FrameLoop::OnLastingStack([&o] {
    const WindowOptions kept = o;
    return RunWindowFrames(kept);
  });
}
