#pragma once
// Named content that is not a scene object: sound clips, animation
// controllers, materials, textures. Assets live for the whole run.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/Object.h"

class Asset : public Object {
 public:
  std::string name;
};

class Assets {
 public:
  template <class T>
  static T* Find(const std::string& name) {
    auto& m = Table(typeid(T));
    auto it = m.find(name);
    return it == m.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Adds (or replaces) an asset of type T under its name.
  template <class T>
  static T* Add(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    Table(typeid(T))[raw->name] = std::move(asset);
    return raw;
  }
  template <class T>
  static const std::map<std::string, std::unique_ptr<Asset>>& All() {
    return Table(typeid(T));
  }
  static Asset* Find(std::type_index type, const std::string& name) {
    auto& m = Table(type);
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
  }
  static void Clear();

 private:
  static std::map<std::string, std::unique_ptr<Asset>>& Table(std::type_index type);
};
