/*
 * Registers Text by name and binds its wording, size, colour and alignment to field names that
 * descriptions can set.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

void RegisterText() {
  ClassRegistry::Register<Text>("Text", [](ClassBuilder<Text>& c) {
    c.Field("enabled", &Text::enabled);
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize);
    c.Field("color", &Text::color);
    c.Field("alignment", &Text::alignment);
  });
}
