/*
 * Keeps a map from section name to the reader and references registered for it. Register fills the
 * map; Kind looks a section up and Find narrows that to the reader. NamesAt does not touch the
 * map: it works on the description and reference it is given.
 */
#include "platform/content/AssetKinds.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/JsonFile.h"

namespace {
// Built on first use, so Register can run while the statics of other files are still being
// initialised.
std::map<std::string, AssetKind>& Kinds() {
  static std::map<std::string, AssetKind> k;
  return k;
}
}  // namespace

bool AssetKinds::Register(const std::string& section, AssetReader reader, std::vector<AssetReference> references) {
  // Registering a section again replaces its earlier entry.
  Kinds()[section] = AssetKind{std::move(reader), std::move(references)};
  return true;
}

const AssetReader* AssetKinds::Find(const std::string& section) {
  const AssetKind* k = Kind(section);
  return k ? &k->read : nullptr;
}

const AssetKind* AssetKinds::Kind(const std::string& section) {
  auto it = Kinds().find(section);
  return it == Kinds().end() ? nullptr : &it->second;
}

std::vector<std::pair<std::string, std::string>> AssetKinds::NamesAt(const nlohmann::json& d,
                                                                      const AssetReference& ref) {
  std::vector<std::pair<std::string, std::string>> out;
  if (!d.is_object()) return out;
  const auto star = ref.key.find("/*");
  if (star == std::string::npos) {
    auto it = d.find(ref.key);
    if (it != d.end() && it->is_string()) out.emplace_back(it->get<std::string>(), JsonPathJoin("", ref.key));
    return out;
  }
  const std::string key = ref.key.substr(0, star);
  auto it = d.find(key);
  if (it == d.end() || !it->is_object()) return out;
  for (auto& [k, v] : it->items())
    if (v.is_string()) out.emplace_back(v.get<std::string>(), JsonPathJoin(JsonPathJoin("", key), k));
  return out;
}
