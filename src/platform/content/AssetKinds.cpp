#include "platform/content/AssetKinds.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {
std::map<std::string, AssetReader>& Readers() {
  static std::map<std::string, AssetReader> r;
  return r;
}
}  // namespace

bool AssetKinds::Register(const std::string& section, AssetReader reader) {
  Readers()[section] = std::move(reader);
  return true;
}

const AssetReader* AssetKinds::Find(const std::string& section) {
  auto it = Readers().find(section);
  return it == Readers().end() ? nullptr : &it->second;
}
