#include "app/window/WindowApp.h"

#include <memory>

#include "app/window/FrameLoop.h"
#include "app/window/WindowFrames.h"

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
