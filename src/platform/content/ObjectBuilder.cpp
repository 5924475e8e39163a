/*
 * Builds scene objects from JSON in three stages. Prepare walks a description depth first, merges
 * templates and appends plain records to prepared_. Place turns those records into objects and
 * components, and AssignFields then sets the fields, once the objects they may refer to exist.
 * Problems go to the issue list while building carries on with what is left. AddTemplates belongs
 * before the builds that use its templates, and AssignFields after the last build. Instantiate
 * takes one prefab through the whole path and then makes it live.
 */
#include "platform/content/ObjectBuilder.h"

#include <algorithm>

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

// A key such as "_note" passes on an object and is not taken for a field on a component.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

// A key that Prepare learns to read must be added here too, or it is reported as unknown.
const char* kObjectKeys[] = {"name",       "tag",      "active",   "id",      "position",
                             "rotation",   "scale",    "template", "components", "children"};

bool IsObjectKey(const std::string& k) {
  for (const char* o : kObjectKeys)
    if (k == o) return true;
  return IsComment(k);
}
}  // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, ContentIssues& issues)
    : scene_(scene), issues_(issues), prepared_(std::make_shared<PreparedObjects>()) {}

namespace {
// Registers a template unless the same one (name, description, place) is
// registered already: a scene loaded again keeps its templates.
void Declare(const std::string& name, const json& data, const std::string& file, const std::string& jsonPath) {
  // All three must match: the same description at another file or path is declared anew, so that
  // later issues point at its present place.
  if (const Prefab* known = Assets::Find<Prefab>(name))
    if (known->file == file && known->jsonPath == jsonPath && known->data == data) return;
  auto p = std::make_unique<Prefab>();
  p->name = name;
  p->data = data;
  p->file = file;
  p->jsonPath = jsonPath;
  Assets::Add(std::move(p));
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
    std::string name = t["name"].get<std::string>();
    Declare(name, t, file, path);
    issues_.templatesDeclared.insert(name);
    // The list keeps the address of the description, not a copy, so the document passed in must
    // outlive the list. The name and path are moved away here, after their last use.
    prepared_->templates.push_back({std::move(name), &t, prepared_->File(file), std::move(path)});
  }
}

// Appends one tree to the prepared list and places just that part: with 5 records already there, a
// tree of three becomes 5, 6 and 7 and Place starts at 5. A parent made from this list is recorded
// by its index, so the link can be made again from the list; another parent is handed to Place as
// a pointer.
GameObject* ObjectBuilder::BuildFrom(const json& d, const std::string& file, const std::string& jsonPath,
                                     GameObject* parent) {
  int parentIndex = -1;
  if (parent) {
    auto it = index_.find(parent);
    if (it != index_.end()) {
      parentIndex = it->second;
    } else {
      prepared_->reusable = false;  // a parent this list cannot make again
    }
  }
  const size_t first = prepared_->objects.size();
  const int root = Prepare(d, file, jsonPath, parentIndex, 0, 0);
  Place(*prepared_, first, parentIndex < 0 ? parent : nullptr);
  // A refused root has added no records, so Place had nothing to do and the caller gets null.
  return root < 0 ? nullptr : made_[static_cast<size_t>(root)];
}

GameObject* ObjectBuilder::Build(const json& d, const std::string& file, const std::string& jsonPath,
                                 GameObject* parent) {
  return BuildFrom(d, file, jsonPath, parent);
}

// Makes the root count as a template root although its description need not have a "template" key.
// Without the flag, "./" references in the prefab would have no root to start from.
GameObject* ObjectBuilder::BuildTemplate(const json& d, const std::string& file, const std::string& jsonPath,
                                         GameObject* parent) {
  forceTemplateRoot_ = true;
  return BuildFrom(d, file, jsonPath, parent);
}

// A missing key is silent, a malformed one is reported. In both cases `out` stays unset, and Place
// then leaves that part of the transform as the new object has it.
bool ObjectBuilder::ReadVector(const json& d, const char* key, const std::string& file, const std::string& path,
                               std::optional<Vector3>& out) {
  const auto found = d.find(key);
  if (found == d.end()) return false;
  const json& v = *found;
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    issues_.Add({file, JsonPathJoin(path, key), "expected [x, y, z]"});
    return false;
  }
  try {
    out = Vector3{JsonFloat(v[0]), JsonFloat(v[1]), JsonFloat(v[2])};
  } catch (const FieldValueError& e) {
    issues_.Add({file, JsonPathJoin(path, key), e.what()});
    return false;
  }
  return true;
}

// Appends the record of one object, then those of its children, and returns its index, or -1 when
// it is refused. A parent therefore comes before its children in the list, which Place relies on.
// `nesting` counts levels of children and `templateDepth` counts merged templates; each has its
// own limit.
int ObjectBuilder::Prepare(const json& given, const std::string& file, const std::string& jsonPath, int parent,
                           int templateDepth, int nesting) {
  if (!given.is_object()) {
    issues_.Add({file, jsonPath, "expected an object description"});
    return -1;
  }
  if (nesting >= kMaxNesting) {
    issues_.Add({file, jsonPath,
                 "children nest deeper than " + std::to_string(kMaxNesting) + " levels; this object is left out"});
    return -1;
  }
  // Only an object built from a template needs a copy of its description
  // (the template's keys merged with its own); the rest is read in place.
  // The copy is kept with the list: its components are read from it later.
  const json* described = &given;
  // Cleared before the children are prepared: left set, it would turn the first child into a
  // template root as well, and "./" would start from there.
  bool templateRoot = forceTemplateRoot_;
  forceTemplateRoot_ = false;
  if (const auto tk = given.find("template"); tk != given.end()) {
    templateRoot = true;
    const json& t = *tk;
    json merged;
    const Prefab* p = t.is_string() ? Assets::Find<Prefab>(t.get<std::string>()) : nullptr;
    if (p) {
      issues_.templatesUsed.insert(p->name);
      prepared_->templatesUsed.insert(p->name);
      // Only a template these files declare is sure to be the same next time.
      const bool ours = std::any_of(prepared_->templates.begin(), prepared_->templates.end(),
                                    [&](const PreparedTemplate& d) { return d.name == p->name; });
      if (!ours) prepared_->reusable = false;
    }
    if (!p) {
      issues_.Add({file, JsonPathJoin(jsonPath, "template"),
                   t.is_string() ? "no template named \"" + t.get<std::string>() + "\"" : "expected a template name"});
    } else if (templateDepth >= kMaxTemplateDepth) {
      issues_.Add({file, JsonPathJoin(jsonPath, "template"), "templates nest too deep (a template that uses itself?)"});
    } else {
      // Starts from the template and lays the object's own keys over it, so a given "name"
      // replaces the template's. The template's own "template" key is kept, so that a template
      // based on another one is merged in turn by the call below.
      merged = p->data;
      merged.erase("template");
      if (p->data.contains("template")) merged["template"] = p->data["template"];
      for (auto& [k, v] : given.items()) {
        if (k == "template") continue;
        // Lists add up, with the template's entries first. If Base has component A, Mid is based
        // on Base and adds B, and the object uses Mid and adds C, the first merge gives B, C and
        // the second A, B, C.
        if ((k == "components" || k == "children") && merged.contains(k) && merged[k].is_array() && v.is_array()) {
          for (auto& e : v) merged[k].push_back(e);
        } else {
          merged[k] = v;
        }
      }
      if (merged.contains("template")) {
        forceTemplateRoot_ = true;
        prepared_->merged.push_back(std::move(merged));
        return Prepare(prepared_->merged.back(), file, jsonPath, parent, templateDepth + 1, nesting);
      }
      // The children start from the raised count. An object at depth 15 still gets its template
      // and hands 16 to its children, where the next template is refused.
      ++templateDepth;
    }
    // Still null means that no template was merged, because the name was wrong or the limit was
    // reached. The object is then built from its own keys alone.
    if (merged.is_null()) {
      merged = given;
      merged.erase("template");
    }
    // The children below push more copies while this address is in use, so `merged` has to be a
    // container whose elements stay put as it grows.
    prepared_->merged.push_back(std::move(merged));
    described = &prepared_->merged.back();
  }
  // From here on the merged description is read, so an unknown key that comes from a template is
  // reported at the object using it.
  const json& d = *described;
  for (auto& [k, v] : d.items())
    if (!IsObjectKey(k)) issues_.Add({file, JsonPathJoin(jsonPath, k), "unknown key \"" + k + "\""});

  const int self = static_cast<int>(prepared_->objects.size());
  prepared_->objects.emplace_back();
  PreparedObject& o = prepared_->objects.back();
  o.parent = parent;
  o.name = "GameObject";
  if (const auto n = d.find("name"); n != d.end()) {
    if (n->is_string())
      o.name = n->get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "name"), "expected a string"});
  }
  if (const auto tag = d.find("tag"); tag != d.end()) {
    if (tag->is_string())
      o.tag = tag->get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "tag"), "expected a string"});
  }
  if (const auto id = d.find("id"); id != d.end()) {
    if (id->is_string())
      o.id = id->get<std::string>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "id"), "expected a string"});
  }
  if (const auto active = d.find("active"); active != d.end()) {
    if (active->is_boolean())
      o.active = active->get<bool>();
    else
      issues_.Add({file, JsonPathJoin(jsonPath, "active"), "expected true or false"});
  }
  ReadVector(d, "position", file, jsonPath, o.position);
  ReadVector(d, "rotation", file, jsonPath, o.rotation);
  ReadVector(d, "scale", file, jsonPath, o.scale);

  // Inside a template, "./" references start from the template's root.
  if (templateRoot) templateRoots_.push_back(self);

  if (const auto list = d.find("components"); list != d.end()) {
    std::string cpath = JsonPathJoin(jsonPath, "components");
    if (!list->is_array()) {
      issues_.Add({file, cpath, "expected an array of components"});
    } else {
      const std::string* shown = prepared_->File(file);
      for (size_t i = 0; i < list->size(); ++i) PrepareComponent(o, (*list)[i], shown, JsonPathJoin(cpath, i));
    }
  }
  // The children come last: each one appends to the list that holds `o`, and `o` is not used after
  // this point.
  if (const auto list = d.find("children"); list != d.end()) {
    std::string cpath = JsonPathJoin(jsonPath, "children");
    if (!list->is_array()) {
      issues_.Add({file, cpath, "expected an array of objects"});
    } else {
      for (size_t i = 0; i < list->size(); ++i)
        Prepare((*list)[i], file, JsonPathJoin(cpath, i), self, templateDepth, nesting + 1);
    }
  }
  // Popped after the children, so the whole subtree shares this root. A template nested in it
  // pushes its own root and pops it before this one.
  if (templateRoot) templateRoots_.pop_back();
  return self;
}

// Checks the class and collects the fields without creating anything; Place creates the component
// later. A faulty component is reported and left out, while its object stays.
void ObjectBuilder::PrepareComponent(PreparedObject& o, const json& c, const std::string* file,
                                     const std::string& path) {
  const auto type = c.is_object() ? c.find("type") : c.end();
  if (!c.is_object() || type == c.end() || !type->is_string()) {
    issues_.Add({*file, path, "a component needs an object with a \"type\""});
    return;
  }
  const std::string& name = type->get_ref<const std::string&>();
  const ClassDesc* desc = ClassRegistry::Find(name);
  if (!desc) {
    issues_.Add({*file, JsonPathJoin(path, "type"), "unknown class \"" + name + "\""});
    return;
  }
  if (!desc->create) {
    issues_.Add({*file, JsonPathJoin(path, "type"), "class \"" + name + "\" cannot be placed in a scene"});
    return;
  }
  PreparedComponent pc;
  pc.desc = desc;
  pc.description = &c;
  pc.file = file;
  pc.jsonPath = path;
  // The innermost template root as an index into the list, since the objects do not exist yet; -1
  // outside templates.
  pc.templateRoot = templateRoots_.empty() ? -1 : templateRoots_.back();
  // Behaviours have the runtime's enabled flag; other components may list
  // "enabled" as a field of their own.
  pc.isBehaviour = desc->isBehaviour;
  if (pc.isBehaviour)
    if (const auto enabled = c.find("enabled"); enabled != c.end()) {
      if (!enabled->is_boolean())
        issues_.Add({*file, JsonPathJoin(path, "enabled"), "expected true or false"});
      else
        pc.enabled = enabled->get<bool>();
    }
  // Kept beside the fields because a null `desc` can mean two things: with the flag set the class
  // has no such field, without it nobody has looked yet and AssignFields does so by name.
  pc.fieldsLookedUp = desc->basesResolved;
  // Names and values are kept as addresses inside the description, which must stay unchanged until
  // AssignFields has run.
  for (auto& [k, v] : c.items())
    if (k != "type" && !(pc.isBehaviour && k == "enabled") && !IsComment(k))
      pc.fields.push_back({&k, &v, pc.fieldsLookedUp ? desc->FindField(k) : nullptr});
  o.components.push_back(std::move(pc));
}

// Goes through the records in list order, so a parent is already in `made` when its child asks for
// it. `parent` is used for the records that have no parent index of their own.
void ObjectBuilder::Place(const PreparedObjects& list, size_t first, GameObject* parent) {
  const bool own = &list == prepared_.get();
  std::vector<GameObject*>& made = made_;
  // Positions in `made` match those in the list, which is how parent and templateRoot indices find
  // their objects.
  if (made.size() < list.objects.size()) made.resize(list.objects.size(), nullptr);
  for (size_t i = first; i < list.objects.size(); ++i) {
    const PreparedObject& o = list.objects[i];
    GameObject* g = scene_.CreateObject(o.name, o.parent >= 0 ? made[static_cast<size_t>(o.parent)] : parent);
    made[i] = g;
    // index_ holds positions in prepared_. An object from another list has no place there, and a
    // number from that list would link later builds to the wrong parent.
    if (own) index_[g] = static_cast<int>(i);
    if (o.tag) g->tag = *o.tag;
    if (o.id) g->id = *o.id;
    if (o.active) g->SetActive(*o.active);
    if (o.position) g->transform().SetLocalPosition(*o.position);
    if (o.rotation) g->transform().SetLocalEulerAngles(*o.rotation);
    if (o.scale) g->transform().SetLocalScale(*o.scale);
    for (const PreparedComponent& c : o.components) {
      Component* comp = g->AddComponentOwned(c.desc->create());
      // PrepareComponent fills `enabled` for behaviours alone, and the cast depends on that.
      if (c.enabled) static_cast<Behaviour*>(comp)->SetEnabled(*c.enabled);
      GameObject* root = c.templateRoot >= 0 ? made[static_cast<size_t>(c.templateRoot)] : nullptr;
      // Fields wait here because a reference may name an object further down the list that has not
      // been created yet.
      pending_.push_back({comp, &c, root});
    }
  }
}

// Makes the objects of a finished list again without preparing their descriptions anew. Templates
// are declared and the used names copied as well, so the issue list learns the same as from the
// first build. AssignFields still has to follow.
void ObjectBuilder::BuildPrepared(const std::shared_ptr<const PreparedObjects>& list) {
  // Holds the list until AssignFields is done, since the pending entries point into it.
  building_.push_back(list);
  for (const PreparedTemplate& t : list->templates) {
    Declare(t.name, *t.data, *t.file, t.jsonPath);
    issues_.templatesDeclared.insert(t.name);
  }
  issues_.templatesUsed.insert(list->templatesUsed.begin(), list->templatesUsed.end());
  // Its own made_ list: the prepared list is not this builder's.
  std::vector<GameObject*> mine;
  mine.swap(made_);
  Place(*list, 0, nullptr);
  made_.swap(mine);
}

namespace {
// Whether a component's description gives this field.
bool Gives(const PreparedComponent& c, const std::string& field) {
  return std::any_of(c.fields.begin(), c.fields.end(), [&](const PreparedComponent::Field& f) { return *f.name == field; });
}
}  // namespace

// Works in two passes over what Place left pending: the first sets and checks the fields of one
// component after another, the second runs the class checks. Both lists are emptied at the end, so
// a later call handles just what was built since.
void ObjectBuilder::AssignFields() {
  for (Pending& p : pending_) {
    // The setters are given this builder, and a "./" reference that comes back to ResolveObject
    // must start from the root of the component at hand.
    templateRoot_ = p.templateRoot;
    const PreparedComponent& c = *p.prepared;
    for (const PreparedComponent::Field& field : c.fields) {
      const std::string& k = *field.name;
      const FieldDesc* f = c.fieldsLookedUp ? field.desc : c.desc->FindField(k);
      if (!f) {
        issues_.Add({*c.file, JsonPathJoin(c.jsonPath, k), "class " + c.desc->name + " has no field \"" + k + "\""});
        continue;
      }
      // The try covers a single field, so one bad value is reported and the component's other
      // fields are still set.
      try {
        f->set(f->isStatic ? nullptr : p.component, *field.value, *this);
      } catch (const FieldValueError& e) {
        issues_.Add({*c.file, JsonPathJoin(c.jsonPath, k), e.what()});
      } catch (const std::exception& e) {
        issues_.Add({*c.file, JsonPathJoin(c.jsonPath, k), std::string("cannot be read: ") + e.what()});
      }
    }
    // Has to follow the loop above, because it looks at the values the component now holds.
    CheckRequired(p);
    if (issues_.checkComponents)
      for (auto& [where, message] : ComponentChecks::Run(*p.component))
        issues_.Add({*c.file, c.jsonPath + where, message});
  }
  templateRoot_ = nullptr;
  // Class checks may look at other components, so they wait for every field.
  for (const Pending& p : pending_) {
    const PreparedComponent& c = *p.prepared;
    if (c.desc->check)
      c.desc->check(*p.component, [&](const std::string& where, const std::string& message) {
        // An empty place means the component as a whole.
        const std::string at = where.empty()                ? c.jsonPath
                               : where.rfind('/', 0) == 0 ? c.jsonPath + where
                                                          : JsonPathJoin(c.jsonPath, where);
        issues_.Add({*c.file, at, message});
      });
  }
  pending_.clear();
  // The lists can go now that no pending entry points into them.
  building_.clear();
}

// Judges the component's values and not its JSON, so a value the class sets by default satisfies a
// requirement, and an empty required reference is reported whether it was left out or could not be
// resolved.
void ObjectBuilder::CheckRequired(const Pending& p) {
  const PreparedComponent& c = *p.prepared;
  for (const FieldDesc& f : c.desc->fields) {
    if (f.isStatic) continue;
    // A list of references may be short or left out when its class allows,
    // but an entry it gives is there to be used: an empty one is a fault.
    if (!f.required) {
      if (f.emptyEntries && Gives(c, f.name))
        for (size_t i : f.emptyEntries(p.component))
          issues_.Add({*c.file, JsonPathJoin(JsonPathJoin(c.jsonPath, f.name), i),
                       "missing reference: entry " + std::to_string(i) + " is empty"});
      continue;
    }
    if (f.isEmptyRef && f.isEmptyRef(p.component))
      issues_.Add({*c.file, JsonPathJoin(c.jsonPath, f.name),
                   "missing reference: " + c.desc->name + "." + f.name + " must be set"});
    if (f.arrayLength) {
      // With a minimum of 3 and two entries given, the message says "has 2 entries, needs at least
      // 3". The empty entries are reported separately below, so one array can cause both.
      size_t n = f.arrayLength(p.component);
      if (n < f.minLength)
        issues_.Add({*c.file, JsonPathJoin(c.jsonPath, f.name),
                     "short array: " + c.desc->name + "." + f.name + " has " + std::to_string(n) +
                         " entries, needs at least " + std::to_string(f.minLength)});
    }
    if (f.emptyEntries)
      for (size_t i : f.emptyEntries(p.component))
        issues_.Add({*c.file, JsonPathJoin(JsonPathJoin(c.jsonPath, f.name), i),
                     "missing reference: entry " + std::to_string(i) + " is empty"});
  }
}

// Turns a reference into an object. "./Arm/Hand" looks up "Arm/Hand" below the template root, "."
// is that root, "/Door" is a path and "#door" the id "door". A JSON null is a valid way to refer
// to nothing; a reference that finds no object throws, and AssignFields turns that into an issue
// at the field.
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
    // Outside a template the root is null, so "." ends in the missing reference error below.
    g = templateRoot_;
  } else if (!s.empty() && s[0] == '/') {
    // The scene being built comes first, so its object wins over a persistent one with the same
    // path; ids work the same way.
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

// The type takes part in the lookup and `kind` serves the messages. Unlike an object reference,
// null is refused here.
Asset* ObjectBuilder::ResolveAsset(std::type_index type, const std::string& kind, const json& v) {
  if (!v.is_string()) throw FieldValueError("expected the name of an " + kind);
  Asset* a = Assets::Find(type, v.get<std::string>());
  if (!a) throw FieldValueError("missing reference: no " + kind + " named \"" + v.get<std::string>() + "\"");
  return a;
}

// Issues are logged as they are found, because the list ends with this call. Returns null when the
// prefab's description is not an object.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  ContentIssues issues(true);
  ObjectBuilder b(Runtime::Get().scene(), issues);
  GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
  GameObject* g = b.BuildTemplate(prefab.data, prefab.file, prefab.jsonPath, parentObject);
  if (!g) return nullptr;
  // Replaces the position and rotation the template gave its root; a scale from the template
  // stays. This comes before AssignFields, so class checks already see the object in its final
  // place.
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  b.AssignFields();
  // Comes last, so that the object goes live with its fields set.
  Runtime::Get().GoLive(*g);
  return g;
}

// Without a position and rotation, the root keeps the local ones its template gives, relative to
// the parent.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  ContentIssues issues(true);
  ObjectBuilder b(Runtime::Get().scene(), issues);
  GameObject* g = b.BuildTemplate(prefab.data, prefab.file, prefab.jsonPath, parent ? &parent->gameObject() : nullptr);
  if (!g) return nullptr;
  b.AssignFields();
  Runtime::Get().GoLive(*g);
  return g;
}
