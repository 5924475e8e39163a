#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Screen.h"

void RegisterSafeArea() { ClassRegistry::Register<SafeArea>("SafeArea", [](ClassBuilder<SafeArea>&) {}); }

namespace {
std::function<CoveredEdges(int, int)>& Source() {
  static std::function<CoveredEdges(int, int)> source;
  return source;
}
}  // namespace

namespace ScreenSafeArea {

void SetSource(std::function<CoveredEdges(int w, int h)> covered) { Source() = std::move(covered); }

Rect Area() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const CoveredEdges e = Source() ? Source()(Screen::width(), Screen::height()) : CoveredEdges{};
  // Strips that meet or cross leave no room; the controls then keep the
  // middle line rather than vanish.
  const float top = std::clamp(e.top, 0.0f, h), bottom = std::clamp(e.bottom, 0.0f, h - top);
  return {0, top, w, h - top - bottom};
}

}  // namespace ScreenSafeArea
