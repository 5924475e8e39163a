#include "platform/core/ClassRegistry.h"

#include <map>

namespace {
struct Tables {
  std::vector<std::unique_ptr<ClassDesc>> classes;
  std::map<std::string, ClassDesc*> byName;
  std::map<std::type_index, ClassDesc*> byType;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

const FieldDesc* ClassDesc::FindField(const std::string& n) const {
  for (const FieldDesc& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodDesc* ClassDesc::FindMethod(const std::string& n) const {
  for (const MethodDesc& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void ClassRegistry::Add(ClassDesc d) {
  auto owned = std::make_unique<ClassDesc>(std::move(d));
  ClassDesc* raw = owned.get();
  T().byName[raw->name] = raw;
  T().byType[raw->type] = raw;
  T().classes.push_back(std::move(owned));
}

const ClassDesc* ClassRegistry::Find(const std::string& name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second;
}

const ClassDesc* ClassRegistry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const ClassDesc*> ClassRegistry::All() {
  std::vector<const ClassDesc*> out;
  for (auto& c : T().classes) out.push_back(c.get());
  return out;
}

void ClassRegistry::ResetStatics() {
  for (auto& c : T().classes)
    for (auto& f : c->fields)
      if (f.isStatic && f.resetStatic) f.resetStatic();
}
