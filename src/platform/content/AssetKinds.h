#pragma once
// Asset files (content/assets/*.json) hold sections of named assets:
//   { "sounds": [ { "name": "click", ... } ], "controllers": [ ... ] }
// Each service registers a reader for its section; the reader turns one
// description into an asset and adds it with Assets::Add. A wrong value
// throws FieldValueError; the loader adds the file and JSON path.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

using AssetReader = std::function<void(const nlohmann::json& description)>;

namespace AssetKinds {
// Returns true so that it can initialise a static in the service's file.
bool Register(const std::string& section, AssetReader reader);
const AssetReader* Find(const std::string& section);
}  // namespace AssetKinds
