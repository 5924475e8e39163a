#include "mission/PointLighter.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterPointLighter() {
  ClassRegistry::Register<PointLighter>("PointLighter", [](ClassBuilder<PointLighter>& c) {
    c.Method("ONOFF", &PointLighter::ONOFF);
  });
}

namespace {
constexpr float kBlink = 0.5f;
}  // namespace

void PointLighter::OnEnable() {
  isTrue = true;
  // The blink itself re-shows the object, which comes back here: starting
  // another repeating call each time would multiply the blinks without end.
  if (!IsInvoking("ONOFF")) InvokeRepeating("ONOFF", kBlink, kBlink);
}

void PointLighter::ONOFF() {
  gameObject().SetActive(isTrue);
  isTrue = !isTrue;
}
