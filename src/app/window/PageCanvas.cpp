#include "app/window/PageCanvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
EM_JS(double, PageDeviceRatio, (), { return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1; });
// The page's canvas follows Module.bhRatioCap (web/page-library.js) at once.
EM_JS(void, PageSetRatioCap, (double cap), {
  if (Module['bhRatioCap'] === cap) return;
  Module['bhRatioCap'] = cap;
  if (typeof window !== 'undefined') window.dispatchEvent(new Event('resize'));
});
float used = 0;
}  // namespace

namespace PageCanvas {
float DeviceRatio() { return static_cast<float>(PageDeviceRatio()); }
void UseRatio(float ratio) {
  if (ratio == used) return;
  used = ratio;
  PageSetRatioCap(ratio);
}
}  // namespace PageCanvas
#else
namespace PageCanvas {
float DeviceRatio() { return 1.0f; }
void UseRatio(float) {}
}  // namespace PageCanvas
#endif
