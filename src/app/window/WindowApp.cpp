#include "app/window/WindowApp.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/window/AdOverlay.h"
#include "app/window/CanvasPainter.h"
#include "app/window/DrawBench.h"
#include "app/window/EventRouter.h"
#include "app/window/FrameLoop.h"
#include "app/window/FramePacing.h"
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
#include "app/window/UiFonts.h"
#include "app/window/UiRenderer.h"
#include "app/window/WindowAudio.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"

namespace {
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

// The window's frame loop. One frame runs its stages in this order:
//   Events   the window's and the player's events (false: the window closed)
//   Step     the pacing's game seconds, the gamepads, then the game's frame
//   Prepare  what needs no GL: the draw list, merged scenery (the GL may
//            still be filling the frame before, on a software renderer's threads)
//   Ui       the canvas, touch controls, ads and stats as the UI's draw data
//   Present  the frame before is shown and timed
//   Draw     the scene and the UI are drawn (shown by the next Present)
// and WrapUp follows the last frame: it shows it, reports and remembers the
// window's size.
class WindowFrames {
 public:
  explicit WindowFrames(const WindowOptions& o)
      : o_(o), renderer_(textures_), painter_(textures_, fonts_), input_(InputSystem::Instance()), router_(input_),
        gamepads_(input_),
        renderScale_(RenderScale::ForQuality(quality_, o.renderScale, PageCanvas::DeviceRatio())),
        pacing_(ChoosePacing(o.benchDraw, o.frames, o.screenshot)) {}

  // Opens the window and loads the first scene; 0, or the exit code.
  int Open();
  // One frame; false once the window is done.
  bool Frame() {
    if (!start_.done()) return StartStage();
    if (!Events()) return false;
    float dt = 0;
    if (!Step(dt)) return false;
    Prepare();
    Ui(dt);
    Present();
    return Draw();
  }
  int WrapUp();

 private:
  // One stage of the start (StagedStart); false when it failed.
  bool StartStage();
  bool Events();
  bool Step(float& dt);
  void Prepare() { renderer_.Prepare(); }
  void Ui(float dt);
  void Present();
  bool Draw();
  void UpdateView();
  int Finish(int code);

  const WindowOptions& o_;
  GlWindow window_;
  WindowRecord remembered_;
  TextureCache textures_;
  SceneRenderer renderer_;
  UiFonts fonts_;
  UiRenderer ui_;
  CanvasPainter painter_;
  StagedStart start_;
  WindowGatedDevice* audio_ = nullptr;
  InputSystem& input_;
  EventRouter router_;
  GamepadInput gamepads_;
  std::optional<CursorApplier> cursor_;
  WindowState state_;
  FrameStats stats_;
  RenderQuality quality_ = RenderQualitySetting::Get();
  RenderScale renderScale_;
  std::unique_ptr<FramePacing> pacing_;
  const Scene* shownScene_ = nullptr;
  int result_ = 0;
  std::string problem_;

  Uint64 frequency_ = SDL_GetPerformanceFrequency();
  Uint64 started_ = 0, last_ = 0, frameStart_ = 0;
  float elapsed_ = 0;
  long long drawn_ = 0;
  bool drawnNotShown_ = false;  // a frame is shown when the next one has been worked out, or at the end
};

int WindowFrames::Open() {
  // What the last session left, unless the command line says otherwise.
  WindowRecord wish = WindowPlacement::Load(o_.stateFile).value_or(WindowRecord{});
  if (o_.size) wish = {*o_.size, false};
  if (o_.fullscreen) wish.fullscreen = true;
  if (o_.benchDraw && !o_.size) wish = WindowRecord{};  // the benchmark always draws at 1280x720
  if (!window_.Open("Busy House", wish, !o_.frames.has_value() && !o_.benchDraw)) return Fail(window_.error());
  remembered_ = {wish.size, window_.fullscreen()};
  if (!window_.fullscreen()) window_.WindowSize(remembered_.size.width, remembered_.size.height);

  // The slow parts of the start run one a frame (see StagedStart); the first
  // scene is loaded by the last.
  start_.Add("Preparing the drawing...", [this](std::string& why) {
    renderer_.SetBatching(o_.batching);
    return renderer_.Init(why);
  });
  start_.Add("Setting the letters...", [this](std::string& why) {
    fonts_.Load();
    return ui_.Init(why);
  });

  Application::headless = false;
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  audio_ = WindowAudio::Install();
  gamepads_.OpenAttached();
  cursor_.emplace(window_.window());
  UpdateView();

  start_.Add("Opening the house...", [this](std::string& why) {
    const std::string firstScene = o_.benchDraw ? DrawBench::kScene : o_.firstScene;
    if (!Runtime::Get().LoadNow(firstScene)) {
      why = "the scene \"" + firstScene + "\" could not be loaded";
      return false;
    }
    started_ = last_ = frameStart_ = SDL_GetPerformanceCounter();
    return true;
  });
  started_ = last_ = frameStart_ = SDL_GetPerformanceCounter();
  return 0;
}

bool WindowFrames::StartStage() {
  if (start_.RunNext(problem_)) return true;
  result_ = Fail(problem_);
  return false;
}

void WindowFrames::UpdateView() {
  ViewScale v;
  window_.WindowSize(v.windowWidth, v.windowHeight);
  window_.DrawableSize(v.drawableWidth, v.drawableHeight);
  const bool changed =
      v.drawableWidth != router_.view().drawableWidth || v.drawableHeight != router_.view().drawableHeight;
  router_.SetView(v);
  Application::screenWidth = v.drawableWidth;
  Application::screenHeight = v.drawableHeight;
  const bool touch = (o_.touch || SDL_GetNumTouchDevices() > 0) && TouchPresence::ControlsAct();
  if (touch != router_.touchShown() || (touch && changed)) router_.SetTouchShown(touch);
}

bool WindowFrames::Events() {
#ifdef __EMSCRIPTEN__
  // A page cannot close itself (it would leave a frozen picture): quitting
  // goes back to the menu.
  if (Application::quitRequested()) {
    Application::ResetQuit();
    SceneManager::LoadScene("Menu");
  }
#endif
  if (Application::quitRequested() || state_.closed) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) state_.closed = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (OnWindowEvent(e.window, state_)) router_.ReleaseAll();
      audio_->SetWindowAway(state_.away());
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window_.fullscreen())
        remembered_.size = {e.window.data1, e.window.data2};
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      window_.SetFullscreen(!window_.fullscreen());
      remembered_.fullscreen = window_.fullscreen();
      continue;
    }
    if (!router_.Handle(e)) gamepads_.Handle(e);
  }
  if (state_.closed) return false;
  UpdateView();
  return true;
}

bool WindowFrames::Step(float& dt) {
  const Uint64 now = SDL_GetPerformanceCounter();
  elapsed_ = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
  last_ = now;
  if (!pacing_->NextStep(drawn_, elapsed_, dt, problem_)) {
    if (!problem_.empty()) result_ = Fail(problem_);
    return false;
  }
  gamepads_.Update(dt);
  router_.EndFrame();
  if (o_.beforeFrame && !o_.beforeFrame()) return false;
  if (pacing_->RunsGame()) Runtime::Get().Frame(dt);
  WindowAudio::OpenWhenAllowed(*audio_);
  WindowAudio::FollowCamera(*audio_);
  cursor_->Apply(state_.focused);
  return true;
}

void WindowFrames::Ui(float dt) {
  const int w = Application::screenWidth, h = Application::screenHeight;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = std::max(dt, 0.0001f);
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  painter_.Paint(list, {router_.pointer(), router_.pointerInside(), router_.pointerDown()});
  if (router_.touchShown()) TouchOverlay::Paint(list, input_.touch(), fonts_);
  AdOverlay::Paint(*ImGui::GetForegroundDrawList(), fonts_, static_cast<float>(w), static_cast<float>(h),
                   router_.dpScale());
  StatsOverlay::AddFrame(stats_, elapsed_);
  if (o_.stats) StatsOverlay::Paint(*ImGui::GetForegroundDrawList(), stats_, fonts_);
  ImGui::Render();
}

void WindowFrames::Present() {
  if (!drawnNotShown_) return;
  drawnNotShown_ = false;
  window_.Swap();
  const Uint64 frameEnd = SDL_GetPerformanceCounter();
  const double frameSeconds = static_cast<double>(frameEnd - frameStart_) / static_cast<double>(frequency_);
  frameStart_ = frameEnd;
  pacing_->Shown(drawn_, {frameSeconds, stats_.drawCalls, renderer_.trianglesDrawn(), stats_.renderScale});
  renderScale_.AddFrame(frameSeconds);
}

bool WindowFrames::Draw() {
  if (&Runtime::Get().scene() != shownScene_) {
    shownScene_ = &Runtime::Get().scene();
    renderScale_.Restart();
  }
  if (RenderQualitySetting::Get() != quality_) {
    quality_ = RenderQualitySetting::Get();
    renderScale_ = RenderScale::ForQuality(quality_, o_.renderScale, PageCanvas::DeviceRatio());
  }
  PageCanvas::UseRatio(renderScale_.pixelRatio());
  const int w = Application::screenWidth, h = Application::screenHeight;
  renderer_.Draw(w, h, renderScale_.scale());
  ui_.Render(ImGui::GetDrawData(), w, h);
  stats_.drawCalls = renderer_.drawCalls() + UiDrawCalls(ImGui::GetDrawData());
  stats_.meshes = renderer_.meshesDrawn();
  stats_.renderScale = renderScale_.scale();
  stats_.objects =
      static_cast<int>(Runtime::Get().scene().objectCount() + Runtime::Get().persistentScene().objectCount());
  ++drawn_;
  drawnNotShown_ = true;
  if (drawn_ == 1) StagedStart::FirstFrameDrawn();
  if (pacing_->AfterDraw(drawn_, w, h, problem_)) return true;
  if (!problem_.empty()) result_ = Fail(problem_);
  return false;  // the last frame is shown by WrapUp
}

int WindowFrames::WrapUp() {
  Present();
  if (result_ == 0) std::fputs(pacing_->Report(Application::screenWidth, Application::screenHeight).c_str(), stdout);
  if (o_.frames || o_.stats) {
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - started_) / static_cast<double>(frequency_);
    std::fprintf(stderr, "busyhouse: drew %lld frames at %dx%d in %.2f s (%.1f frames a second)\n", drawn_,
                 Application::screenWidth, Application::screenHeight, seconds,
                 seconds > 0 ? static_cast<double>(drawn_) / seconds : 0.0);
  }
  if (!o_.frames) {
    std::string why;
    if (!WindowPlacement::Save(o_.stateFile, remembered_, why))
      std::fprintf(stderr, "busyhouse: the window's size was not remembered: %s\n", why.c_str());
  }
  return Finish(result_);
}

int WindowFrames::Finish(int code) {
  WindowAudio::Uninstall();
  Application::SetUrlOpener(nullptr);
  Application::headless = true;
  input_.ReleaseAll();
  return code;
}

static int RunWindowFrames(const WindowOptions& o) {
  // Kept for the whole run: in the browser the page calls the frames after this returns.
  static std::unique_ptr<WindowFrames> frames;
  frames = std::make_unique<WindowFrames>(o);
  if (int code = frames->Open(); code != 0) {
    frames.reset();
    return code;
  }
  const int code = FrameLoop::Run([] { return frames->Frame(); }, [] { return frames->WrapUp(); });
  frames.reset();  // on the desktop: the window closes here, as the game's run ends
  return code;
}

int RunWindow(const WindowOptions& o) {
  // The options are copied onto the lasting stack: in the browser the frames
  // read them after this call's own stack has been handed back.
  return FrameLoop::OnLastingStack([&o] {
    const WindowOptions kept = o;
    return RunWindowFrames(kept);
  });
}
