#pragma once
// Asset files (content/assets/*.json) hold sections of named assets:
//   { "sounds": [ { "name": "click", ... } ], "controllers": [ ... ] }
// Each service registers a reader for its section; the reader turns one
// description into an asset and adds it with Assets::Add. A wrong value
// throws FieldValueError; the loader adds the file and JSON path.
//
// A section also lists the keys of its descriptions that name an asset of
// another section (a material's "texture"); once every asset file is read the
// loader reports each such name that no asset has.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

using AssetReader = std::function<void(const nlohmann::json& description)>;

struct AssetReference {
  // A key of the description; "poses/*" is every value of the object "poses".
  std::string key;
  // The section whose asset it names.
  std::string section;
  // Why a description may leave it out (what the asset then does).
  std::string harmlessWhenLeftOut;
};

struct AssetKind {
  AssetReader read;
  std::vector<AssetReference> references;
};

namespace AssetKinds {
// Returns true so that it can initialise a static in the service's file.
bool Register(const std::string& section, AssetReader reader, std::vector<AssetReference> references = {});
const AssetReader* Find(const std::string& section);
// The reader and the references of a section; nullptr when unknown.
const AssetKind* Kind(const std::string& section);
// The names a description gives under `ref` (none when it leaves it out),
// each with its JSON path below the description ("/poses/Walk").
std::vector<std::pair<std::string, std::string>> NamesAt(const nlohmann::json& description, const AssetReference& ref);
}  // namespace AssetKinds
