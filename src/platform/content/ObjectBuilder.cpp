#include "platform/content/ObjectBuilder.h"

#include "platform/content/ComponentChecks.h"
#include "platform/content/JsonFile.h"
#include "platform/content/Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

using nlohmann::json;

namespace {
// Templates used inside templates, counted along the whole chain of parents,
// so a template whose child uses the same template stops here.
constexpr int kMaxTemplateDepth = 16;

bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

const char* kObjectKeys[] = {"name",       "tag",      "active",   "id",      "position",
                             "rotation",   "scale",    "template", "components", "children"};

bool IsObjectKey(const std::string& k) {
  for (const char* o : kObjectKeys)
    if (k == o) return true;
  return IsComment(k);
}
}  // namespace

void ObjectBuilder::AddTemplates(const json& list, const std::string& file, const std::string& jsonPath) {
  if (!list.is_array()) {
    issues_.Add({file, jsonPath, "expected an array of templates"});
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = JsonPathJoin(jsonPath, i);
    const json& t = list[i];
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
      issues_.Add({file, path, "a template needs an object with a \"name\""});
      continue;
    }
    auto p = std::make_unique<Prefab>();
    p->name = t["name"].get<std::string>();
    p->data = t;
    p->file = file;
    p->jsonPath = path;
    issues_.templatesDeclared.insert(p->name);
    Assets::Add(std::move(p));
  }
}

GameObject* ObjectBuilder::Build(const json& d, const std::string& file, const std::string& jsonPath,
                                 GameObject* parent) {
  return BuildExpanded(d, file, jsonPath, parent, 0, 0);
}

GameObject* ObjectBuilder::BuildTemplate(const json& d, const std::string& file, const std::string& jsonPath,
                                         GameObject* parent) {
  forceTemplateRoot_ = true;
  return BuildExpanded(d, file, jsonPath, parent, 0, 0);
}

bool ObjectBuilder::ReadVector(const json& d, const char* key, const std::string& file, const std::string& path,
                               Vector3& out) {
  if (!d.contains(key)) return false;
  const json& v = d[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    issues_.Add({file, JsonPathJoin(path, key), "expected [x, y, z]"});
    return false;
  }
  try {
    out = {JsonFloat(v[0]), JsonFloat(v[1]), JsonFloat(v[2])};
  } catch (const FieldValueError& e) {
    issues_.Add({file, JsonPathJoin(path, key), e.what()});
    return false;
  }
  return true;
}

GameObject* ObjectBuilder::BuildExpanded(const json& given, const std::string& file, const std::string& jsonPath,
                                         GameObject* parent, int templateDepth, int nesting) {
  if (!given.is_object()) {
    issues_.Add({file, jsonPath, "expected an object description"});
    return nullptr;
  }
  if (nesting >= kMaxNesting) {
    issues_.Add({file, jsonPath,
                 "children nest deeper than " + std::to_string(kMaxNesting) + " levels; this object is left out"});
    return nullptr;
  }
  // Only an object built from a template needs a copy of its description
  // (the template's keys merged with its own); the rest is read in place.
  json merged;
  const json* described = &given;
  bool templateRoot = forceTemplateRoot_;
  forceTemplateRoot_ = false;
  if (given.contains("template")) {
    templateRoot = true;
    const json& t = given["template"];
    const Prefab* p = t.is_string() ? Assets::Find<Prefab>(t.get<std::string>()) : nullptr;
    if (p) issues_.templatesUsed.insert(p->name);
    if (!p) {
      issues_.Add({file, JsonPathJoin(jsonPath, "template"),
                   t.is_string() ? "no template named \"" + t.get<std::string>() + "\"" : "expected a template name"});
    } else if (templateDepth >= kMaxTemplateDepth) {
      issues_.Add({file, JsonPathJoin(jsonPath, "template"), "templates nest too deep (a template that uses itself?)"});
    } else {
      merged = p->data;
      merged.erase("template");
      if (p->data.contains("template")) merged["template"] = p->data["template"];
      for (auto& [k, v] : given.items()) {
        if (k == "template") continue;
        if ((k == "components" || k == "children") && merged.contains(k) && merged[k].is_array() && v.is_array()) {
          for (auto& e : v) merged[k].push_back(e);
        } else {
          merged[k] = v;
        }
      }
      if (merged.contains("template")) {
        forceTemplateRoot_ = true;
        return BuildExpanded(merged, file, jsonPath, parent, templateDepth + 1, nesting);
      }
      ++templateDepth;
    }
    if (merged.is_null()) {
      merged = given;
      merged.erase("template");
    }
    described = &merged;
  }
  const json& d = *described;
  for (auto& [k, v] : d.items())
    if (!IsObjectKey(k)) issues_.Add({file, JsonPathJoin(jsonPath, k), "unknown key \"" + k + "\""});

  std::string name = "GameObject";
  if (d.contains("name")) {
    if (d["name"].is_string())
      name = d["name"].get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "name"), "expected a string"});
  }
  GameObject* g = scene_.CreateObject(name, parent);
  if (d.contains("tag")) {
    if (d["tag"].is_string())
      g->tag = d["tag"].get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "tag"), "expected a string"});
  }
  if (d.contains("id")) {
    if (d["id"].is_string())
      g->id = d["id"].get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "id"), "expected a string"});
  }
  if (d.contains("active")) {
    if (d["active"].is_boolean())
      g->SetActive(d["active"].get<bool>());
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "active"), "expected true or false"});
  }
  Vector3 v;
  if (ReadVector(d, "position", file, jsonPath, v)) g->transform().SetLocalPosition(v);
  if (ReadVector(d, "rotation", file, jsonPath, v)) g->transform().SetLocalEulerAngles(v);
  if (ReadVector(d, "scale", file, jsonPath, v)) g->transform().SetLocalScale(v);

  // Inside a template, "./" references start from the template's root.
  if (templateRoot) templateRoots_.push_back(g);

  if (d.contains("components")) {
    const json& list = d["components"];
    std::string cpath = JsonPathJoin(jsonPath, "components");
    if (!list.is_array()) {
      issues_.Add({file, cpath, "expected an array of components"});
    } else {
      for (size_t i = 0; i < list.size(); ++i) BuildComponent(*g, list[i], file, JsonPathJoin(cpath, i));
    }
  }
  if (d.contains("children")) {
    const json& list = d["children"];
    std::string cpath = JsonPathJoin(jsonPath, "children");
    if (!list.is_array()) {
      issues_.Add({file, cpath, "expected an array of objects"});
    } else {
      for (size_t i = 0; i < list.size(); ++i)
        BuildExpanded(list[i], file, JsonPathJoin(cpath, i), g, templateDepth, nesting + 1);
    }
  }
  if (templateRoot) templateRoots_.pop_back();
  return g;
}

void ObjectBuilder::BuildComponent(GameObject& g, const json& c, const std::string& file, const std::string& path) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
    issues_.Add({file, path, "a component needs an object with a \"type\""});
    return;
  }
  std::string type = c["type"].get<std::string>();
  const ClassDesc* desc = ClassRegistry::Find(type);
  if (!desc) {
    issues_.Add({file, JsonPathJoin(path, "type"), "unknown class \"" + type + "\""});
    return;
  }
  if (!desc->create) {
    issues_.Add({file, JsonPathJoin(path, "type"), "class \"" + type + "\" cannot be placed in a scene"});
    return;
  }
  Component* comp = g.AddComponentOwned(desc->create());
  // Behaviours have the runtime's enabled flag; other components may list
  // "enabled" as a field of their own.
  auto* behaviour = dynamic_cast<Behaviour*>(comp);
  if (behaviour && c.contains("enabled")) {
    if (!c["enabled"].is_boolean())
      issues_.Add({file, JsonPathJoin(path, "enabled"), "expected true or false"});
    else
      behaviour->SetEnabled(c["enabled"].get<bool>());
  }
  json fields = json::object();
  for (auto& [k, v] : c.items())
    if (k != "type" && !(behaviour && k == "enabled") && !IsComment(k)) fields[k] = v;
  GameObject* root = templateRoots_.empty() ? nullptr : templateRoots_.back();
  pending_.push_back({comp, desc, std::move(fields), file, path, root});
}

void ObjectBuilder::AssignFields() {
  for (Pending& p : pending_) {
    templateRoot_ = p.templateRoot;
    for (auto& [k, v] : p.fields.items()) {
      const FieldDesc* f = p.desc->FindField(k);
      std::string path = JsonPathJoin(p.jsonPath, k);
      if (!f) {
        issues_.Add({p.file, path, "class " + p.desc->name + " has no field \"" + k + "\""});
        continue;
      }
      try {
        f->set(f->isStatic ? nullptr : p.component, v, *this);
      } catch (const FieldValueError& e) {
        issues_.Add({p.file, path, e.what()});
      } catch (const std::exception& e) {
        issues_.Add({p.file, path, std::string("cannot be read: ") + e.what()});
      }
    }
    CheckRequired(p);
    if (issues_.checkComponents)
      for (auto& [where, message] : ComponentChecks::Run(*p.component))
        issues_.Add({p.file, p.jsonPath + where, message});
  }
  templateRoot_ = nullptr;
  // Class checks may look at other components, so they wait for every field.
  for (const Pending& p : pending_)
    if (p.desc->check)
      p.desc->check(*p.component, [&](const std::string& where, const std::string& message) {
        // An empty place means the component as a whole.
        const std::string at = where.empty()                ? p.jsonPath
                               : where.rfind('/', 0) == 0 ? p.jsonPath + where
                                                          : JsonPathJoin(p.jsonPath, where);
        issues_.Add({p.file, at, message});
      });
  pending_.clear();
}

void ObjectBuilder::CheckRequired(const Pending& p) {
  for (const FieldDesc& f : p.desc->fields) {
    if (f.isStatic) continue;
    std::string path = JsonPathJoin(p.jsonPath, f.name);
    // A list of references may be short or left out when its class allows,
    // but an entry it gives is there to be used: an empty one is a fault.
    if (!f.required) {
      if (f.emptyEntries && p.fields.contains(f.name))
        for (size_t i : f.emptyEntries(p.component))
          issues_.Add({p.file, JsonPathJoin(path, i), "missing reference: entry " + std::to_string(i) + " is empty"});
      continue;
    }
    if (f.isEmptyRef && f.isEmptyRef(p.component))
      issues_.Add({p.file, path, "missing reference: " + p.desc->name + "." + f.name + " must be set"});
    if (f.arrayLength) {
      size_t n = f.arrayLength(p.component);
      if (n < f.minLength)
        issues_.Add({p.file, path,
                     "short array: " + p.desc->name + "." + f.name + " has " + std::to_string(n) +
                         " entries, needs at least " + std::to_string(f.minLength)});
    }
    if (f.emptyEntries)
      for (size_t i : f.emptyEntries(p.component))
        issues_.Add({p.file, JsonPathJoin(path, i), "missing reference: entry " + std::to_string(i) + " is empty"});
  }
}

GameObject* ObjectBuilder::ResolveObject(const json& v) {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) throw FieldValueError("expected a reference: \"/Path/To/Object\", \"#id\" or null");
  std::string s = v.get<std::string>();
  GameObject* g = nullptr;
  if (s.rfind("./", 0) == 0) {
    if (!templateRoot_) throw FieldValueError("\"" + s + "\": relative references are only for templates");
    Transform* t = templateRoot_->transform().Find(s.substr(2));
    g = t ? &t->gameObject() : nullptr;
  } else if (s == ".") {
    g = templateRoot_;
  } else if (!s.empty() && s[0] == '/') {
    g = scene_.FindByPath(s);
    if (!g) g = Runtime::Get().persistentScene().FindByPath(s);
  } else if (!s.empty() && s[0] == '#') {
    g = scene_.FindById(s.substr(1));
    if (!g) g = Runtime::Get().persistentScene().FindById(s.substr(1));
  } else {
    throw FieldValueError("\"" + s + "\" is not a reference: use \"/Path/To/Object\" or \"#id\"");
  }
  if (!g) throw FieldValueError("missing reference: no object \"" + s + "\"");
  return g;
}

Asset* ObjectBuilder::ResolveAsset(std::type_index type, const std::string& kind, const json& v) {
  if (!v.is_string()) throw FieldValueError("expected the name of an " + kind);
  Asset* a = Assets::Find(type, v.get<std::string>());
  if (!a) throw FieldValueError("missing reference: no " + kind + " named \"" + v.get<std::string>() + "\"");
  return a;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  ContentIssues issues(true);
  ObjectBuilder b(Runtime::Get().scene(), issues);
  GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  GameObject* g = b.BuildTemplate(prefab.data, prefab.file, prefab.jsonPath, parentObject);
  if (!g) return nullptr;
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  b.AssignFields();
  Runtime::Get().GoLive(*g);
  return g;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  ContentIssues issues(true);
  ObjectBuilder b(Runtime::Get().scene(), issues);
  GameObject* g = b.BuildTemplate(prefab.data, prefab.file, prefab.jsonPath, parent ? &parent->gameObject() : nullptr);
  if (!g) return nullptr;
  b.AssignFields();
  Runtime::Get().GoLive(*g);
  return g;
}
