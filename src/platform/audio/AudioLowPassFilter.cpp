/*
 * Registers the filter's fields by name; AudioSystem::ParamsOf reads the cutoff every frame, so a
 * change reaches sounds already playing.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterAudioLowPassFilter() {
  ClassRegistry::Register<AudioLowPassFilter>("AudioLowPassFilter", [](ClassBuilder<AudioLowPassFilter>& c) {
    c.Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency);
    c.Field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
  });
}
