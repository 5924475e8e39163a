/*
 * Finds places in the JSON content where a name or reference can be broken, and applies one such
 * break to a document. Find walks the files under a root and hands each to a Finder, which uses
 * the class and asset descriptions to tell references from plain values and records a
 * ContentMutation for each break. OnePerKind and OnePerField thin that list, and Apply carries out
 * a single entry. A mutation holds only a file, a path and a replacement, so it fits a document
 * with the same layout as the one it was found in.
 */
#include "app/sweep/ContentMutations.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>
#include <utility>

#include "platform/content/AssetKinds.h"
#include "platform/content/JsonFile.h"
#include "platform/core/ClassRegistry.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// These must go on naming nothing in the content; if something were given one of these names, the
// break would turn into a valid reference.
constexpr const char* kNoObject = "/No/Such/Object";
constexpr const char* kNoAsset = "no.such.asset";

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Collects the breaks of one file into a list owned by the caller, which must outlive the Finder.
// Methods pass the JSON path down as they descend, so each break knows its full place.
class Finder {
 public:
  Finder(std::string file, std::vector<ContentMutation>& out) : file_(std::move(file)), out_(out) {}

  void SceneFile(const json& doc) {
    if (!doc.is_object()) return;
    for (const char* list : {"objects", "templates"}) {
      auto it = doc.find(list);
      if (it == doc.end() || !it->is_array()) continue;
      for (size_t i = 0; i < it->size(); ++i) Object((*it)[i], JsonPathJoin(JsonPathJoin("", list), i));
    }
    auto inc = doc.find("include");
    if (inc != doc.end() && inc->is_array())
      for (size_t i = 0; i < inc->size(); ++i) {
        const std::string at = JsonPathJoin("/include", i);
        const json& e = (*inc)[i];
        // An entry is either the file name itself or an object with a "file" member. Removal drops
        // the whole entry, as /include/0, while the wrong name goes where the name stands:
        // /include/0 or /include/0/file.
        const std::string file = e.is_string() ? e.get<std::string>() : e.value("file", std::string());
        Add(at, "include", "include " + file, Break::Removed, nullptr, "");
        Add(e.is_string() ? at : JsonPathJoin(at, "file"), "include", "include " + file, Break::MissingName,
            "no-such-file.json", "");
      }
  }

  void AssetFile(const json& doc) {
    if (!doc.is_object()) return;
    for (auto& [section, list] : doc.items()) {
      // Sections that are no known asset kind have no list of references to follow and are passed
      // over.
      const AssetKind* kind = AssetKinds::Kind(section);
      if (!kind || !list.is_array()) continue;
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = JsonPathJoin(JsonPathJoin("", section), i);
        const std::string owner = section + " " + list[i].value("name", std::string("?"));
        for (const AssetReference& ref : kind->references)
          for (auto& [name, where] : AssetKinds::NamesAt(list[i], ref)) {
            // The place starts with the slash that joins it to the asset's path; the readable site
            // drops it.
            const std::string site = owner + ": " + where.substr(1);
            // Named after the section and the reference key, not the asset, so the same reference
            // in many assets counts as one field for OnePerField.
            group_ = section + ": " + ref.key;
            Add(at + where, "asset name in an asset", site, Break::Removed, nullptr, ref.harmlessWhenLeftOut);
            Add(at + where, "asset name in an asset", site, Break::MissingName, kNoAsset, "");
            group_.clear();
          }
      }
    }
  }

 private:
  // Goes down through the children, so nested objects are covered at any depth. Templates come
  // through here too and are treated like objects.
  void Object(const json& o, const std::string& at) {
    if (!o.is_object()) return;
    // An object that leaves its template out is another object (a plain
    // one, as an empty marker is), not a broken one: only a template name
    // that names nothing is a break.
    if (o.contains("template") && o["template"].is_string())
      Add(JsonPathJoin(at, "template"), "template", "template " + o["template"].get<std::string>(), Break::MissingName,
          "NoSuchTemplate", "");
    if (o.contains("components") && o["components"].is_array())
      for (size_t i = 0; i < o["components"].size(); ++i)
        Component(o["components"][i], JsonPathJoin(JsonPathJoin(at, "components"), i));
    if (o.contains("children") && o["children"].is_array())
      for (size_t i = 0; i < o["children"].size(); ++i)
        Object(o["children"][i], JsonPathJoin(JsonPathJoin(at, "children"), i));
  }

  void Component(const json& c, const std::string& at) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return;
    // The field types come from the class description, so a component of an unregistered type
    // yields no breaks.
    const ClassDesc* desc = ClassRegistry::Find(c["type"].get<std::string>());
    if (!desc) return;
    for (auto& [key, value] : c.items()) {
      const FieldDesc* f = desc->FindField(key);
      // A null field already refers to nothing, so there is nothing to break. Keys that are not
      // fields of the class are passed over as well.
      if (!f || value.is_null()) continue;
      const std::string where = JsonPathJoin(at, key);
      const std::string site = desc->name + "." + key;
      const std::string& type = f->typeName;
      const bool toAsset = type == "asset" || type == "array of asset";
      if (type == "asset" || StartsWith(type, "reference")) {
        Reference(where, site, toAsset, f->harmlessWhenLeftOut);
      } else if (StartsWith(type, "array of asset") || StartsWith(type, "array of reference")) {
        if (!value.is_array()) continue;
        // The entries share one field name: sites Door.parts[0] and Door.parts[1] both get the
        // field Door.parts, so OnePerField keeps one of them for each kind of break.
        group_ = site;
        Add(where, "reference array", site, Break::Removed, nullptr, f->harmlessWhenLeftOut);
        for (size_t i = 0; i < value.size(); ++i) {
          if (value[i].is_null()) continue;
          const std::string entry = JsonPathJoin(where, i);
          const std::string entrySite = site + "[" + std::to_string(i) + "]";
          // Puts null in the entry's place instead of erasing it, so the array keeps its length
          // and the other entries keep their indexes.
          Add(entry, "reference array entry", entrySite, Break::Emptied, nullptr, "");
          Add(entry, "reference array entry", entrySite, Break::MissingName, toAsset ? kNoAsset : kNoObject, "");
        }
        group_.clear();
      } else if (type == "array of button call") {
        if (!value.is_array()) continue;
        for (size_t i = 0; i < value.size(); ++i) {
          const std::string entry = JsonPathJoin(where, i);
          const std::string entrySite = site + "[" + std::to_string(i) + "]";
          group_ = site;
          Add(entry, "button call", entrySite, Break::Emptied, nullptr, "");
          group_ = site + ".call";
          if (!value[i].is_object()) continue;
          if (value[i].contains("call"))
            Add(JsonPathJoin(entry, "call"), "button call", entrySite + ".call", Break::MissingName,
                "NoSuchClass.NoSuchMethod", "");
          group_ = site + ".target";
          // A call with no target, or a null one, has no reference to break here.
          if (value[i].contains("target") && !value[i]["target"].is_null()) {
            Add(JsonPathJoin(entry, "target"), "button call", entrySite + ".target", Break::Removed, nullptr, "");
            Add(JsonPathJoin(entry, "target"), "button call", entrySite + ".target", Break::MissingName, kNoObject, "");
          }
          group_.clear();
        }
      }
    }
  }

  // The three breaks of a single reference: left out, naming nothing, and the number 7 where a
  // name would stand.
  void Reference(const std::string& where, const std::string& site, bool toAsset, const std::string& harmless) {
    const char* kind = toAsset ? "asset reference" : "object reference";
    Add(where, kind, site, Break::Removed, nullptr, harmless);
    Add(where, kind, site, Break::MissingName, toAsset ? kNoAsset : kNoObject, "");
    Add(where, kind, site, Break::WrongType, 7, "");
  }

  void Add(const std::string& at, const char* kind, const std::string& site, Break how, json replacement,
           const std::string& harmless) {
    ContentMutation m;
    m.file = file_;
    m.jsonPath = at;
    m.kind = kind;
    m.site = site;
    // Without a group the site serves as the field, which suits a single reference: its site is
    // already Class.field.
    m.field = group_.empty() ? site : group_;
    m.how = how;
    m.replacement = std::move(replacement);
    // The note on harmless omission applies to leaving a value out, so the other breaks go without
    // it even if a caller passes one.
    if (how == Break::Removed) m.harmlessWhenLeftOut = harmless;
    out_.push_back(std::move(m));
  }

  std::string file_;
  std::vector<ContentMutation>& out_;
  std::string group_;  // the field of the breaks being added, when not their site
};
}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new Break
// without a text. The "?" covers values outside the enum.
const char* BreakName(Break b) {
  switch (b) {
    case Break::Removed: return "removed";
    case Break::Emptied: return "left empty";
    case Break::MissingName: return "names nothing";
    case Break::WrongType: return "wrong type";
  }
  return "?";
}

// For example "a.json: /objects/0/template: template template Door names nothing", where the kind
// is "template" and the site "template Door".
std::string ContentMutation::Text() const {
  return file + ": " + jsonPath + ": " + kind + " " + site + " " + BreakName(how);
}

std::vector<ContentMutation> ContentMutations::Find(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified. Sorting makes the list repeatable, and with it the choice of
  // the two thinning functions, which keep the first of each group.
  std::sort(files.begin(), files.end());
  std::vector<ContentMutation> out;
  for (const fs::path& f : files) {
    std::ifstream in(f);
    // With exceptions off, text that is not JSON gives a discarded value, and the file is skipped
    // instead of ending the search.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    // The generic form has forward slashes on every platform, which the test for "assets/" relies
    // on. Files elsewhere are read as scenes, and one without the expected lists adds nothing.
    const std::string relative = fs::relative(f, root).generic_string();
    Finder finder(relative, out);
    if (StartsWith(relative, "assets/"))
      finder.AssetFile(doc);
    else
      finder.SceneFile(doc);
  }
  return out;
}

// Keeps the first break of each pair of kind and way of breaking, in the order given: of ten asset
// references with three breaks each, three remain.
std::vector<ContentMutation> ContentMutations::OnePerKind(const std::vector<ContentMutation>& all) {
  std::set<std::pair<std::string, Break>> seen;
  std::vector<ContentMutation> out;
  for (const ContentMutation& m : all)
    if (seen.insert({m.kind, m.how}).second) out.push_back(m);
  return out;
}

// Finer than OnePerKind: the field counts too, so one field set in many scenes is kept once for
// each way it breaks, while two fields of the same kind both stay.
std::vector<ContentMutation> ContentMutations::OnePerField(const std::vector<ContentMutation>& all) {
  std::set<std::tuple<std::string, std::string, Break>> seen;
  std::vector<ContentMutation> out;
  for (const ContentMutation& m : all)
    if (seen.insert({m.kind, m.field, m.how}).second) out.push_back(m);
  return out;
}

// Returns false and leaves the document as it was when the path is malformed or absent. Start each
// mutation from an unchanged document: once /include/0 is erased, the old /include/1 sits at
// /include/0 and later paths point elsewhere.
bool ContentMutations::Apply(json& doc, const ContentMutation& m) {
  json::json_pointer ptr;
  try {
    ptr = json::json_pointer(m.jsonPath);
  } catch (const json::exception&) {
    return false;
  }
  // The empty path means the whole document, which has no parent to erase from. The contains test
  // matters because indexing by a pointer can create missing members instead of failing.
  if (ptr.empty() || !doc.contains(ptr)) return false;
  if (m.how != Break::Removed) {
    doc[ptr] = m.replacement;
    return true;
  }
  // Erasing works on the parent, by position in an array and by key in an object. The path was
  // found to exist, so under an array this last token is an index.
  const std::string last = ptr.back();
  json& parent = doc[ptr.parent_pointer()];
  if (parent.is_array())
    parent.erase(static_cast<size_t>(std::stoul(last)));
  else
    parent.erase(last);
  return true;
}
