/*
 * Describes the light's fields to the class registry and decides whether a light counts this
 * frame.
 */
#include "platform/render/Light.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

void RegisterLight() {
  ClassRegistry::Register<Light>("Light", [](ClassBuilder<Light>& c) {
    c.Field("enabled", &Light::enabled);
    c.Field("lightType", &Light::type);  // "type" names the class in scene files
    c.Field("color", &Light::color);
    c.Field("intensity", &Light::intensity);
    c.Field("range", &Light::range);
    c.Field("spotAngle", &Light::spotAngle);
  });
}

// A light whose destruction has been requested stops counting at once, even while the object still
// exists.
bool Light::lit() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }
