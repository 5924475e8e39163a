/*
 * Exposes the probe's fields and its RenderProbe method by name; calling that only raises a
 * counter, and draws nothing itself.
 */
#include "platform/render/ReflectionProbe.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterReflectionProbe() {
  ClassRegistry::Register<ReflectionProbe>("ReflectionProbe", [](ClassBuilder<ReflectionProbe>& c) {
    c.Field("enabled", &ReflectionProbe::enabled);
    c.Field("intensity", &ReflectionProbe::intensity);
    c.Method("RenderProbe", &ReflectionProbe::RenderProbe);
  });
}
