/*
 * Holds the one table of assets, keyed by type and then name; a type's first lookup creates its
 * empty inner map.
 */
#include "platform/core/Asset.h"

namespace {
std::map<std::type_index, std::map<std::string, std::unique_ptr<Asset>>>& AssetTables() {
  static std::map<std::type_index, std::map<std::string, std::unique_ptr<Asset>>> t;
  return t;
}
}  // namespace

std::map<std::string, std::unique_ptr<Asset>>& Assets::Table(std::type_index type) {
  return AssetTables()[type];
}

void Assets::Clear() { AssetTables().clear(); }
