/*
 * Checks an asset description while the reader is being constructed: object shape, then a
 * non-empty name, then each key against the caller's list. The name is taken before the keys so
 * that an unknown-key error can say which asset it is in.
 */
#include "platform/render/AssetJson.h"

#include <algorithm>

// Only a reference to `d` is kept, so the JSON must outlive this reader.
AssetJson::AssetJson(const nlohmann::json& d, std::string kind, std::initializer_list<const char*> keys)
    : d_(d), kind_(std::move(kind)) {
  if (!d.is_object()) throw FieldValueError("a " + kind_ + " must be a JSON object");
  auto n = d.find("name");
  if (n == d.end() || !n->is_string() || n->get<std::string>().empty())
    throw FieldValueError("a " + kind_ + " needs a \"name\" string");
  name_ = n->get<std::string>();
  for (auto it = d.begin(); it != d.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return k == known; }))
      throw FieldValueError(kind_ + " \"" + name_ + "\": unknown key \"" + k + "\"");
  }
}

GameObject* AssetJson::NoResolver::ResolveObject(const nlohmann::json&) {
  throw FieldValueError("assets cannot refer to scene objects");
}

Asset* AssetJson::NoResolver::ResolveAsset(std::type_index, const std::string&, const nlohmann::json&) {
  throw FieldValueError("assets cannot refer to other assets here");
}
