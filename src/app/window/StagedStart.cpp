#include "app/window/StagedStart.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
EM_JS(void, PageStarting, (double fraction, const char* what), {
  if (Module['bhStarting']) Module['bhStarting'](fraction, UTF8ToString(what));
});
EM_JS(void, PageShown, (), {
  if (Module['bhShown']) Module['bhShown']();
});
}  // namespace
#endif

bool StagedStart::RunNext(std::string& problem) {
  if (done()) return true;
  const bool ok = stages_[next_].run(problem);
  ++next_;
  // Said after the stage, so the page shows it while the next one runs.
#ifdef __EMSCRIPTEN__
  if (!done()) PageStarting(static_cast<double>(next_) / static_cast<double>(stages_.size()), stages_[next_].what.c_str());
#endif
  return ok;
}

void StagedStart::FirstFrameDrawn() {
#ifdef __EMSCRIPTEN__
  PageShown();
#endif
}
