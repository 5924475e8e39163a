#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/window/CanvasPainter.h"
#include "app/window/EventRouter.h"
#include "app/window/FramePacing.h"
#include "app/window/GamepadInput.h"
#include "app/window/GlWindow.h"
#include "app/window/PageCanvas.h"
#include "app/window/PassTimes.h"
#include "app/window/RenderScale.h"
#include "app/window/SceneRenderer.h"
#include "app/window/StagedStart.h"
#include "app/window/StatsOverlay.h"
#include "app/window/TextureCache.h"
#include "app/window/UiFonts.h"
#include "app/window/UiRenderer.h"
#include "app/window/WindowApp.h"
#include "app/window/WindowAudio.h"
#include "app/window/WindowFocus.h"
#include "platform/input/InputSystem.h"

class Scene;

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
      : o_(o),
        renderer_(textures_),
        painter_(textures_, fonts_),
        input_(InputSystem::Instance()),
        router_(input_),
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
    passTimes_.Mark("game frame");
    Prepare();
    passTimes_.Mark("draw list");
    Ui(dt);
    passTimes_.Mark("UI layout");
    Present();
    if (drawn_ >= 1 && commonLeft_) commonLeft_ = renderer_.BuildNextCommon();  // once the first frame is out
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
  PassTimes passTimes_;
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
  bool commonLeft_ = true;  // shading programs most scenes use are still to be built
  bool drawnNotShown_ = false;  // a frame is shown when the next one has been worked out, or at the end
};
