#pragma once
// The state of the loaded scene as JSON, for `dump` and for debugging:
// every object with its tag, flags, world position and component fields.
#include <nlohmann/json.hpp>

nlohmann::json DumpScene();
