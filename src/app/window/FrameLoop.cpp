#include "app/window/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The callback is a plain function: it finds its work here. The caller's
// stack stays as it is while the browser runs the frames.
std::function<bool()> pageFrame;
std::function<int()> pageEnd;

void OnPageFrame() {
  if (pageFrame()) return;
  emscripten_cancel_main_loop();
  const int code = pageEnd();
  emscripten_force_exit(code);
}
}  // namespace

namespace FrameLoop {
int Run(std::function<bool()> frame, std::function<int()> end) {
  pageFrame = std::move(frame);
  pageEnd = std::move(end);
  // 0: as often as the browser draws (requestAnimationFrame).
  emscripten_set_main_loop(OnPageFrame, 0, 1);
  return 0;  // not reached: the page's frames carry on without this call
}
}  // namespace FrameLoop

#else

namespace FrameLoop {
int Run(std::function<bool()> frame, std::function<int()> end) {
  while (frame()) {
  }
  return end();
}
}  // namespace FrameLoop

#endif
