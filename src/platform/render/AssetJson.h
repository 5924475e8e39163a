#pragma once
// Reading one asset description: a JSON object with a "name" and known keys
// only, so a misspelt key is reported instead of silently ignored.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

class AssetJson {
 public:
  AssetJson(const nlohmann::json& d, std::string kind, std::initializer_list<const char*> keys);

  const std::string& Name() const { return name_; }
  // Reads the key into `out` when present; wrong values throw FieldValueError
  // naming the asset and the key.
  template <class T>
  void Read(const char* key, T& out) {
    auto it = d_.find(key);
    if (it == d_.end()) return;
    try {
      FieldTraits<T>::Read(out, *it, resolver_, key);
    } catch (const FieldValueError& e) {
      throw FieldValueError(kind_ + " \"" + name_ + "\": " + key + ": " + e.what());
    }
  }

 private:
  // Asset descriptions hold no scene references.
  class NoResolver : public FieldResolver {
   public:
    GameObject* ResolveObject(const nlohmann::json&) override;
    Asset* ResolveAsset(std::type_index, const std::string&, const nlohmann::json&) override;
  };
  const nlohmann::json& d_;
  std::string kind_;
  std::string name_;
  NoResolver resolver_;
};
