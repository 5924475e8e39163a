#include "app/window/PageCanvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

extern "C" void busyhouse_page_set_ratio_cap(double cap);  // web/page-library.js

namespace {
EM_JS(double, PageDeviceRatio, (), { return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1; });
float used = 0;
}  // namespace

namespace PageCanvas {
float DeviceRatio() { return static_cast<float>(PageDeviceRatio()); }
void UseRatio(float ratio) {
  if (ratio == used) return;
  used = ratio;
  busyhouse_page_set_ratio_cap(ratio);
}
}  // namespace PageCanvas
#else
namespace PageCanvas {
float DeviceRatio() { return 1.0f; }
void UseRatio(float) {}
}  // namespace PageCanvas
#endif
