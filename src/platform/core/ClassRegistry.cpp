/*
 * Stores the class descriptions and completes them on demand. Add only files a description under
 * its name and type; the first lookup after that merges in the members of its bases, which lets a
 * derived class register before its base. Find, All and Problems all resolve first, so callers see
 * merged members wherever the bases are known.
 */
#include "platform/core/ClassRegistry.h"

#include <cstdlib>
#include <map>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace {
struct Tables {
  // Owned through pointers, so the raw pointers in both maps stay valid when this vector grows.
  std::vector<std::unique_ptr<ClassDesc>> classes;
  std::map<std::string, ClassDesc*> byName;
  std::map<std::type_index, ClassDesc*> byType;
  std::vector<std::string> problems;  // found while registering
  bool unresolved = false;            // some class still waits for its bases
};
Tables& T() {
  static Tables t;
  return t;
}

// "HouseDoor" rather than the compiler's mangled name.
std::string TypeName(std::type_index type) {
  std::string name = type.name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status == 0 && readable) name = readable;
  // The demangled text is allocated with malloc, so it must go back through free, also when it is
  // null.
  std::free(readable);
#endif
  return name;
}

// Puts the members of the bases into `d`, bases first; false while a base is
// not registered yet.
bool Resolve(ClassDesc& d) {
  if (d.basesResolved) return true;
  // Bases are gathered, and resolved in turn, before `d` is touched: a missing base leaves it
  // unchanged for a later try.
  std::vector<ClassDesc*> bases;
  for (const ClassDesc::BaseLink& link : d.bases) {
    auto it = T().byType.find(link.type);
    if (it == T().byType.end() || !Resolve(*it->second)) return false;
    bases.push_back(it->second);
  }
  // From the last link back, so the earlier positions still hold.
  for (size_t i = d.bases.size(); i-- > 0;) {
    std::vector<FieldDesc> fields;
    for (const FieldDesc& f : bases[i]->fields)
      if (!f.isStatic) fields.push_back(f);  // class-wide fields stay the base's
    d.fields.insert(d.fields.begin() + static_cast<long>(d.bases[i].fieldAt), fields.begin(), fields.end());
    d.methods.insert(d.methods.begin() + static_cast<long>(d.bases[i].methodAt), bases[i]->methods.begin(),
                     bases[i]->methods.end());
  }
  d.basesResolved = true;
  return true;
}

void ResolveAll() {
  Tables& t = T();
  if (!t.unresolved) return;
  // Set again below if any class still lacks a base, so each lookup retries until all are
  // complete.
  t.unresolved = false;
  for (auto& c : t.classes)
    if (!Resolve(*c)) t.unresolved = true;
}
}  // namespace

const FieldDesc* ClassDesc::FindField(const std::string& n) const {
  // The first match wins: when Inherit comes before a class's own fields, a base field is found
  // ahead of an own field of the same name.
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
  Tables& t = T();
  // Both keys are checked before anything is stored, so a refused description leaves no trace but
  // its problem line.
  if (auto it = t.byName.find(d.name); it != t.byName.end()) {
    t.problems.push_back("class name \"" + d.name + "\" is registered by two classes, " +
                         TypeName(it->second->type) + " and " + TypeName(d.type) + "; only the first counts");
    return;
  }
  if (auto it = t.byType.find(d.type); it != t.byType.end()) {
    t.problems.push_back("class " + TypeName(d.type) + " is registered twice, as \"" + it->second->name +
                         "\" and as \"" + d.name + "\"; only the first counts");
    return;
  }
  auto owned = std::make_unique<ClassDesc>(std::move(d));
  ClassDesc* raw = owned.get();
  t.byName[raw->name] = raw;
  t.byType[raw->type] = raw;
  if (!raw->basesResolved) t.unresolved = true;
  t.classes.push_back(std::move(owned));
}

const ClassDesc* ClassRegistry::Find(const std::string& name) {
  ResolveAll();
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : it->second;
}

const ClassDesc* ClassRegistry::Find(std::type_index type) {
  ResolveAll();
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : it->second;
}

std::vector<const ClassDesc*> ClassRegistry::All() {
  ResolveAll();
  std::vector<const ClassDesc*> out;
  for (auto& c : T().classes) out.push_back(c.get());
  return out;
}

std::vector<std::string> ClassRegistry::Problems() {
  ResolveAll();
  std::vector<std::string> out = T().problems;
  // Missing bases are worked out afresh on each call rather than stored, since a later
  // registration can still supply them.
  for (auto& c : T().classes)
    for (const ClassDesc::BaseLink& link : c->bases)
      if (!T().byType.count(link.type))
        out.push_back("class " + c->name + " inherits from " + TypeName(link.type) + ", which is not registered");
  return out;
}

void ClassRegistry::ResetStatics() {
  // Needs no resolving: class-wide fields are never copied to derived classes, so each sits only
  // in the class that listed it.
  for (auto& c : T().classes)
    for (auto& f : c->fields)
      if (f.isStatic && f.resetStatic) f.resetStatic();
}
