/*
 * Open opens the window and queues the slow start work, which StartStage runs one piece at a time.
 * Within a frame, Events and Step bring in input and advance the game, Ui leaves ImGui's draw data
 * for Draw, and Draw leaves a picture that Present swaps in. Failures after Open are printed at
 * once and kept in result_, which WrapUp returns as the exit code. Finish takes back the global
 * settings Open made.
 */
#include "app/window/WindowFrames.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/ProgramClock.h"
#include "app/window/AdOverlay.h"
#include "app/window/DrawBench.h"
#include "app/window/TouchOverlay.h"
#include "app/window/TouchPresence.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kLettersBeforeWindow = false;
// In a page the shading programs are built by start stages, one a frame:
// once frames are drawn, asking whether a program linked waits for the
// browser to finish drawing the frame before, a long hold-up of the page.
constexpr bool kCommonShadingInStart = true;
#else
// Open bakes the letters itself here, so no start stage is queued for them.
constexpr bool kLettersBeforeWindow = true;
constexpr bool kCommonShadingInStart = false;
#endif

// Returns 1, so callers can print the reason and set the exit code in one expression.
int Fail(const std::string& why) {
  std::fprintf(stderr, "busyhouse: %s\n", why.c_str());
  return 1;
}

// Counts the commands of all lists, also those Render skips for an empty clip. Null gives 0, as
// the loop condition tests it.
int UiDrawCalls(const ImDrawData* d) {
  int n = 0;
  for (int i = 0; d && i < d->CmdListsCount; ++i) n += d->CmdLists[i]->CmdBuffer.Size;
  return n;
}
}  // namespace

// Returns 0, or 1 when the window cannot be opened. The stages are only queued here, so their
// failures appear later, through StartStage.
int WindowFrames::Open() {
  // What the last session left, unless the command line says otherwise.
  WindowRecord wish = WindowPlacement::Load(o_.stateFile).value_or(WindowRecord{});
  // The order decides who wins: a given size drops the remembered full screen, the full-screen
  // option then turns it on again, and a benchmark without a size overrides both.
  if (o_.size) wish = {*o_.size, false};
  if (o_.fullscreen) wish.fullscreen = true;
  if (o_.benchDraw && !o_.size) wish = WindowRecord{};  // the benchmark always draws at 1280x720
  // The letters are baked first: that needs no window, and takes about as
  // long as the GL driver still takes to load on its own thread
  // (GlDriverWarmUp). A page loads no driver meanwhile: there they are a
  // stage of their own.
  window_.StartUi();
  if (kLettersBeforeWindow) fonts_.Load();
  if (!window_.Open("Busy House", wish, !o_.frames.has_value() && !o_.benchDraw)) return Fail(window_.error());
  remembered_ = {wish.size, window_.fullscreen()};
  // In full screen this would be the display's size, so the wished size is kept for the next
  // windowed start.
  if (!window_.fullscreen()) window_.WindowSize(remembered_.size.width, remembered_.size.height);

  // The slow parts of the start run one a frame (see StagedStart); the first
  // scene is loaded by the last.
  start_.Add("Preparing the drawing...", [this](std::string& why) {
    renderer_.SetBatching(o_.batching);
    passTimes_.SetOn(o_.passTimes);
    renderer_.SetPassTimes(&passTimes_);
    return renderer_.InitPart(0, why);
  });
  // Part 0 runs in the stage above. The number is captured by value because the stage runs after
  // this loop has ended.
  for (int part = 1; part < SceneRenderer::kInitParts; ++part)
    start_.Add("Preparing the drawing...", [this, part](std::string& why) { return renderer_.InitPart(part, why); });
  if (kCommonShadingInStart)
    for (int i = 0; i < SceneRenderer::kCommonVariants; ++i)
      start_.Add("Preparing the drawing...", [this](std::string&) {
        commonLeft_ = renderer_.BuildNextCommon();
        return true;
      });
  start_.Add("Setting the letters...", [this](std::string& why) { return ui_.InitProgram(why); });
  if (!kLettersBeforeWindow)
    start_.Add("Setting the letters...", [this](std::string&) {
      fonts_.Load();
      return true;
    });
  // Must stay behind the loading of the fonts, since it uploads the atlas as it stands at that
  // moment.
  start_.Add("Setting the letters...", [this](std::string&) {
    ui_.InitFontTexture();  // the letters baked, sent to the GL
    return true;
  });

  Application::headless = false;
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  audio_ = WindowAudio::Install();
  gamepads_.OpenAttached();
  cursor_.emplace(window_.window());
  // Gives Application its screen size before the first scene is loaded.
  UpdateView();

  for (const std::function<void()>& step : o_.loadFirst)
    start_.Add("Unpacking the house...", [step](std::string&) {
      step();
      return true;
    });
  start_.Add("Opening the house...", [this](std::string& why) {
    const std::string firstScene = o_.benchDraw ? DrawBench::kScene : o_.firstScene;
    if (!Runtime::Get().LoadNow(firstScene)) {
      why = "the scene \"" + firstScene + "\" could not be loaded";
      return false;
    }
    // The clocks start again here, so the loading counts neither as the first frame's elapsed time
    // nor in the final frame rate.
    started_ = last_ = frameStart_ = SDL_GetPerformanceCounter();
    return true;
  });
  started_ = last_ = frameStart_ = SDL_GetPerformanceCounter();
  return 0;
}

// On false the reason has been printed and result_ is 1.
bool WindowFrames::StartStage() {
  if (start_.RunNext(problem_)) return true;
  result_ = Fail(problem_);
  return false;
}

void WindowFrames::UpdateView() {
  ViewScale v;
  window_.WindowSize(v.windowWidth, v.windowHeight);
  window_.DrawableSize(v.drawableWidth, v.drawableHeight);
  // Compared before SetView, which replaces the view being compared against.
  const bool changed =
      v.drawableWidth != router_.view().drawableWidth || v.drawableHeight != router_.view().drawableHeight;
  router_.SetView(v);
  Application::screenWidth = v.drawableWidth;
  Application::screenHeight = v.drawableHeight;
  const bool touch = (o_.touch || SDL_GetNumTouchDevices() > 0) && TouchPresence::ControlsAct();
  // Told to the router when the controls come or go, and again when the drawable size changes
  // while they show; otherwise it is left alone.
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
      // The key-up events of keys held now may go to another window, so they are let go here, once
      // for each time the window goes away.
      if (OnWindowEvent(e.window, state_)) router_.ReleaseAll();
      audio_->SetWindowAway(state_.away());
      // Full-screen sizes are left out, so the remembered size stays that of the window.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window_.fullscreen())
        remembered_.size = {e.window.data1, e.window.data2};
    }
    // Key repeats are ignored, or holding F11 would flip back and forth; they fall through to the
    // router like other keys.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      window_.SetFullscreen(!window_.fullscreen());
      remembered_.fullscreen = window_.fullscreen();
      continue;
    }
    // Gamepads are offered only the events the router did not take.
    if (!router_.Handle(e)) gamepads_.Handle(e);
  }
  if (state_.closed) return false;
  // One update after the queue is empty covers however many size events came in.
  UpdateView();
  return true;
}

bool WindowFrames::Step(float& dt) {
  const Uint64 now = SDL_GetPerformanceCounter();
  // The counters are subtracted as integers and divided as doubles, which keeps short steps exact
  // even when the counter is large. This is the real time; dt is what the pacing makes of it.
  elapsed_ = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
  last_ = now;
  // False with an empty problem_ is a normal end; with text it is a failure.
  if (!pacing_->NextStep(drawn_, elapsed_, dt, problem_)) {
    if (!problem_.empty()) result_ = Fail(problem_);
    return false;
  }
  gamepads_.Update(dt);
  router_.EndFrame();
  if (o_.beforeFrame && !o_.beforeFrame()) return false;
  if (pacing_->RunsGame()) Runtime::Get().Frame(dt);
  // Opened before FollowCamera, so a new device hears from the camera in the same frame.
  // FollowCamera itself needs the game's frame to be over, to know whether a listener was placed
  // in it.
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
  // ImGui requires a time step above zero, so a step of 0 is raised to 0.1 ms.
  io.DeltaTime = std::max(dt, 0.0001f);
  ImGui::NewFrame();
  // ImGui draws the background list below the foreground one, so the ad and the figures cover the
  // canvas and the touch controls.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  painter_.Paint(list, {router_.pointer(), router_.pointerInside(), router_.pointerDown()});
  if (router_.touchShown()) TouchOverlay::Paint(list, input_.touch(), fonts_);
  AdOverlay::Paint(*ImGui::GetForegroundDrawList(), fonts_, static_cast<float>(w), static_cast<float>(h),
                   router_.dpScale());
  StatsOverlay::AddFrame(stats_, elapsed_);
  if (o_.stats) StatsOverlay::Paint(*ImGui::GetForegroundDrawList(), stats_, fonts_);
  // Finishes the draw data that Draw fetches; it holds until the next NewFrame.
  ImGui::Render();
}

void WindowFrames::Present() {
  // Each drawn picture is swapped in once, so a call with nothing new does nothing.
  if (!drawnNotShown_) return;
  drawnNotShown_ = false;
  window_.Swap();
  passTimes_.Mark("swap");
  if (drawn_ == 1 && (o_.frames || o_.stats))
    std::fprintf(stderr, "busyhouse: the first frame was shown %.0f ms after the program started\n",
                 ProgramClock::SecondsSinceStart() * 1000.0);
  const Uint64 frameEnd = SDL_GetPerformanceCounter();
  // Measured from the end of one swap to the end of the next, so waiting inside the swap counts
  // too.
  const double frameSeconds = static_cast<double>(frameEnd - frameStart_) / static_cast<double>(frequency_);
  frameStart_ = frameEnd;
  pacing_->Shown(drawn_, {frameSeconds, stats_.drawCalls, renderer_.trianglesDrawn(), stats_.renderScale});
  renderScale_.AddFrame(frameSeconds);
}

bool WindowFrames::Draw() {
  // Frame times of the previous scene say little about this one, so the scale starts its measuring
  // again.
  if (&Runtime::Get().scene() != shownScene_) {
    shownScene_ = &Runtime::Get().scene();
    renderScale_.Restart();
  }
  // A changed quality setting replaces the whole RenderScale, with what it has measured.
  if (RenderQualitySetting::Get() != quality_) {
    quality_ = RenderQualitySetting::Get();
    renderScale_ = RenderScale::ForQuality(quality_, o_.renderScale, PageCanvas::DeviceRatio());
  }
  PageCanvas::UseRatio(renderScale_.pixelRatio());
  const int w = Application::screenWidth, h = Application::screenHeight;
  // The scene comes first because the UI is blended over it. Only the scene takes the render
  // scale; the UI is drawn at full size.
  renderer_.Draw(w, h, renderScale_.scale());
  ui_.Render(ImGui::GetDrawData(), w, h);
  passTimes_.Mark("UI drawing");
  stats_.drawCalls = renderer_.drawCalls() + UiDrawCalls(ImGui::GetDrawData());
  stats_.meshes = renderer_.meshesDrawn();
  stats_.renderScale = renderScale_.scale();
  stats_.objects =
      static_cast<int>(Runtime::Get().scene().objectCount() + Runtime::Get().persistentScene().objectCount());
  ++drawn_;
  passTimes_.EndFrame(drawn_ > DrawBench::kWarmupFrames);
  drawnNotShown_ = true;
  if (drawn_ == 1) StagedStart::FirstFrameDrawn();
  // As in Step, problem_ tells a failure from a normal end.
  if (pacing_->AfterDraw(drawn_, w, h, problem_)) return true;
  if (!problem_.empty()) result_ = Fail(problem_);
  return false;  // the last frame is shown by WrapUp
}

int WindowFrames::WrapUp() {
  // Shows the picture left over when Draw ended the run.
  Present();
  if (result_ == 0) {
    std::fputs(pacing_->Report(Application::screenWidth, Application::screenHeight).c_str(), stdout);
    std::fputs(passTimes_.Report().c_str(), stdout);
  }
  if (o_.frames || o_.stats) {
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - started_) / static_cast<double>(frequency_);
    // The frame rate is given as 0 when no time has passed, to avoid dividing by zero.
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

// Passes the code through unchanged after undoing the sound, the link opener and the headless
// flag, and letting go of held input.
int WindowFrames::Finish(int code) {
  WindowAudio::Uninstall();
  Application::SetUrlOpener(nullptr);
  Application::headless = true;
  input_.ReleaseAll();
  return code;
}
