#include "app/window/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
// The callback is a plain function: it finds its work here.
std::function<bool()> pageFrame;
std::function<int()> pageEnd;

void OnPageFrame() {
  if (pageFrame()) return;
  emscripten_cancel_main_loop();
  const int code = pageEnd();
  emscripten_force_exit(code);
}

std::vector<std::function<int()>> pageSteps;
size_t nextStep = 0;
std::function<int()> pageRest;

void OnStepFrame() {
  if (nextStep < pageSteps.size()) {
    const int code = pageSteps[nextStep++]();
    if (code == 0) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(code);
    return;
  }
  emscripten_cancel_main_loop();
  pageSteps.clear();
  // `rest` usually sets the frames going, which hands the page back from inside it.
  const int code = pageRest();
  emscripten_force_exit(code);
}

// Room for the window's set-up (scene loading included) and everything the
// frames keep of it; never freed, as the page runs until it is closed.
constexpr size_t kLastingStackBytes = 4u << 20;

EM_JS(void, SetStackPointer, (uintptr_t top), { stackRestore(top); });
}  // namespace

namespace FrameLoop {
int Run(std::function<bool()> frame, std::function<int()> end) {
  pageFrame = std::move(frame);
  pageEnd = std::move(end);
  // 0: as often as the browser draws (requestAnimationFrame).
  emscripten_set_main_loop(OnPageFrame, 0, 1);
  return 0;  // not reached: the page's frames carry on without this call
}

int StepsThen(std::vector<std::function<int()>> steps, std::function<int()> rest) {
  pageSteps = std::move(steps);
  nextStep = 0;
  pageRest = std::move(rest);
  emscripten_set_main_loop(OnStepFrame, 0, 1);
  return 0;  // not reached: the page calls the steps
}

int OnLastingStack(const std::function<int()>& body) {
  auto* lasting = static_cast<unsigned char*>(std::malloc(kLastingStackBytes));
  if (!lasting) return body();
  const uintptr_t top = (reinterpret_cast<uintptr_t>(lasting) + kLastingStackBytes) & ~uintptr_t{15};
  const uintptr_t before = emscripten_stack_get_current();
  // The bounds the runtime checks the stack pointer against take in both
  // stacks (the lasting one lies above the first, in the heap).
  emscripten_stack_set_limits(reinterpret_cast<void*>(std::max(top, emscripten_stack_get_base())),
                              reinterpret_cast<void*>(std::min(reinterpret_cast<uintptr_t>(lasting),
                                                               emscripten_stack_get_end())));
  SetStackPointer(top - 64);  // strictly inside the bounds
  const int code = body();
  SetStackPointer(before);  // only when body returned (no frames were handed to the page)
  return code;
}
}  // namespace FrameLoop

#else

namespace FrameLoop {
int Run(std::function<bool()> frame, std::function<int()> end) {
  while (frame()) {
  }
  return end();
}

int StepsThen(std::vector<std::function<int()>> steps, std::function<int()> rest) {
  for (const std::function<int()>& step : steps)
    if (const int code = step(); code != 0) return code;
  return rest();
}

int OnLastingStack(const std::function<int()>& body) { return body(); }
}  // namespace FrameLoop

#endif
