#include "app/window/PageCanvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
EM_JS(double, PageDeviceRatio, (), { return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1; });
// The page's canvas follows Module.bhRatioCap (web/page-library.js) at once.
// It is resized only when the ratio it draws at changes: a new size of the
// canvas costs the page a long moment.
EM_JS(void, PageSetRatioCap, (double cap), {
  var device = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
  var before = Math.min(device, Module['bhRatioCap'] || 2);
  Module['bhRatioCap'] = cap;
  if (Math.min(device, cap) !== before && typeof window !== 'undefined') window.dispatchEvent(new Event('resize'));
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
