#include "platform/content/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <system_error>

#include "platform/content/AssetKinds.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kMaxIncludeDepth = 8;
// Depth alone does not bound a file that includes itself several times: the
// reads would grow as a power of the depth.
constexpr int kMaxIncludesPerScene = 256;

// The path as shown in messages: relative to the content folder when inside it.
std::string Shown(const fs::path& p) {
  std::error_code ec;
  fs::path root = ContentPaths::Root();
  if (!root.empty()) {
    fs::path rel = fs::relative(p, root, ec);
    if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return "content/" + rel.string();
  }
  return p.string();
}

// An included file must stay inside the content folder (or the folder of
// the scene file when that is elsewhere, as in tests).
bool InsideCanonicalFolder(const fs::path& file, const fs::path& canonicalFolder) {
  std::error_code ec;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [a, b] = std::mismatch(canonicalFolder.begin(), canonicalFolder.end(), f.begin(), f.end());
  return a == canonicalFolder.end();
}

bool InsideFolder(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  fs::path d = fs::weakly_canonical(folder, ec);
  return !ec && InsideCanonicalFolder(file, d);
}

class FileReader {
 public:
  FileReader(Scene& scene, ContentIssues& issues, fs::path allowedFolder)
      : scene_(scene), issues_(issues), builder_(scene, issues), allowed_(std::move(allowedFolder)) {}

  // Reads one scene or included file; false when it could not be read at all.
  bool ReadFile(const fs::path& path, GameObject* parent, int depth, bool isScene) {
    std::string shown = Shown(path);
    // Read at every load of the scene: unchanged, it is not parsed again.
    const auto doc = ReadJsonFileKept(path.string(), shown, issues_);
    if (!doc) return false;
    issues_.filesRead.insert(shown);
    PreparedObjects& prepared = *builder_.prepared();
    prepared.documents.push_back(doc);
    prepared.reads.push_back({path.string(), prepared.File(shown), doc, !isScene});
    if (!doc->is_object()) {
      issues_.Add({shown, "", "expected a JSON object with \"objects\""});
      return false;
    }
    for (auto& [k, v] : doc->items()) {
      bool known = k == "objects" || k == "templates" || k == "include" || (isScene && k == "scene") || k[0] == '_';
      if (!known) issues_.Add({shown, JsonPathJoin("", k), "unknown key \"" + k + "\""});
    }
    if (doc->contains("templates")) builder_.AddTemplates(doc->at("templates"), shown, "/templates");
    if (doc->contains("objects")) {
      const json& objects = doc->at("objects");
      if (!objects.is_array()) {
        issues_.Add({shown, "/objects", "expected an array of objects"});
      } else {
        for (size_t i = 0; i < objects.size(); ++i)
          builder_.Build(objects[i], shown, JsonPathJoin("/objects", i), parent);
      }
    }
    if (doc->contains("include")) ReadIncludes(doc->at("include"), path, shown, depth);
    return true;
  }

  // Assigns the fields; the objects as read, when nothing in them gave a
  // message and they can be built again as they are.
  std::shared_ptr<const PreparedObjects> Finish(size_t issuesBefore) {
    std::shared_ptr<const PreparedObjects> prepared = builder_.prepared();
    if (issues_.all().size() != issuesBefore || !builder_.prepared()->reusable) prepared = nullptr;
    builder_.AssignFields();
    return prepared;
  }

 private:
  void ReadIncludes(const json& list, const fs::path& from, const std::string& shown, int depth) {
    if (!list.is_array()) {
      issues_.Add({shown, "/include", "expected an array of files"});
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = JsonPathJoin("/include", i);
      const json& e = list[i];
      std::string file;
      GameObject* parent = nullptr;
      if (e.is_string()) {
        file = e.get<std::string>();
      } else if (e.is_object() && e.contains("file") && e["file"].is_string()) {
        file = e["file"].get<std::string>();
        if (e.contains("parent")) {
          const json& p = e["parent"];
          parent = p.is_string() ? scene_.FindByPath(p.get<std::string>()) : nullptr;
          if (!parent) {
            issues_.Add({shown, JsonPathJoin(path, "parent"), "no object " + (p.is_string() ? p.get<std::string>() : p.dump())});
            continue;
          }
        }
      } else {
        issues_.Add({shown, path, "expected a file name or {\"file\": ..., \"parent\": ...}"});
        continue;
      }
      fs::path target = from.parent_path() / file;
      if (!InsideFolder(target, allowed_)) {
        issues_.Add({shown, path, "\"" + file + "\" is outside the content folder"});
        continue;
      }
      if (depth >= kMaxIncludeDepth) {
        if (!tooDeepReported_) issues_.Add({shown, path, "includes nest too deep (a file that includes itself?)"});
        tooDeepReported_ = true;  // once per scene: a loop would repeat it for every branch
        continue;
      }
      if (includesRead_ >= kMaxIncludesPerScene) {
        if (!includesCut_)
          issues_.Add({shown, path, "more than " + std::to_string(kMaxIncludesPerScene) +
                                        " includes in one scene; the rest are left out (a file that includes itself?)"});
        includesCut_ = true;
        return;
      }
      ++includesRead_;
      ReadFile(target, parent, depth + 1, false);
    }
  }

  Scene& scene_;
  ContentIssues& issues_;
  ObjectBuilder builder_;
  fs::path allowed_;
  int includesRead_ = 0;
  bool includesCut_ = false;
  bool tooDeepReported_ = false;
};

// The objects each scene file gave at its last load, by the file's path and
// the folder its includes must stay in.
std::map<std::pair<std::string, std::string>, std::shared_ptr<const PreparedObjects>>& PreparedScenes() {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<const PreparedObjects>> kept;
  return kept;
}

// True when every file the list was read from reads as it did then (and
// each included one still lies inside the folder): the same files make the
// same objects.
bool StillCurrent(const PreparedObjects& prepared, const fs::path& folder) {
  ContentIssues quiet(false);  // a file that went wrong is reported by the full read that follows
  std::error_code ec;
  const fs::path canonicalFolder = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  for (const PreparedObjects::Read& r : prepared.reads) {
    if (ReadJsonFileKept(r.path, *r.shown, quiet) != r.document) return false;
    if (r.included && !InsideCanonicalFolder(r.path, canonicalFolder)) return false;
  }
  return true;
}
}  // namespace

namespace SceneLoader {

std::unique_ptr<Scene> BuildFile(const std::string& path, const std::string& sceneName, ContentIssues& issues) {
  auto scene = std::make_unique<Scene>(sceneName);
  scene->file = path;
  fs::path folder = ContentPaths::Root();
  if (folder.empty() || !InsideFolder(path, folder)) folder = fs::path(path).parent_path();
  const auto key = std::make_pair(path, folder.string());
  auto& kept = PreparedScenes();
  if (auto it = kept.find(key); it != kept.end()) {
    if (StillCurrent(*it->second, folder)) {
      for (const PreparedObjects::Read& r : it->second->reads) issues.filesRead.insert(*r.shown);
      ObjectBuilder builder(*scene, issues);
      builder.BuildPrepared(it->second);
      builder.AssignFields();
      return scene;
    }
    kept.erase(it);
  }
  FileReader reader(*scene, issues, folder);
  const size_t issuesBefore = issues.all().size();
  if (!reader.ReadFile(path, nullptr, 0, true)) return nullptr;
  if (auto prepared = reader.Finish(issuesBefore)) kept[key] = std::move(prepared);
  return scene;
}

std::unique_ptr<Scene> Build(const std::string& sceneName, ContentIssues& issues) {
  std::string file = ContentPaths::SceneFile(sceneName);
  if (file.empty()) {
    issues.Add({sceneName, "", "\"" + sceneName + "\" is not a scene name"});
    return nullptr;
  }
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    issues.Add({Shown(file), "", "no scene \"" + sceneName + "\": the file does not exist"});
    return nullptr;
  }
  return BuildFile(file, sceneName, issues);
}

std::vector<std::string> AssetFiles() {
  std::error_code ec;
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(ContentPaths::AssetsDir(), ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

namespace {
// What a read of the asset files carries from one file to the next: names
// that other descriptions give are checked once every file is read, as a
// material may name a texture of a later file.
struct AssetRead {
  struct Named {
    std::string file, jsonPath;
    const AssetReference* ref;
    std::string name;
  };
  std::vector<Named> named;
  // Section, then name, to where it was first described: a second entry of
  // the same name replaces the first, so it is reported, not left to hide it.
  std::map<std::string, std::map<std::string, std::string>> known;

  void File(const fs::path& f, ContentIssues& issues) {
    std::string shown = Shown(f);
    auto doc = ReadJsonFile(f.string(), shown, issues);
    if (!doc) return;
    if (!doc->is_object()) {
      issues.Add({shown, "", "expected a JSON object of asset sections"});
      return;
    }
    for (auto& [section, list] : doc->items()) {
      if (section[0] == '_') continue;
      std::string spath = JsonPathJoin("", section);
      const AssetKind* kind = AssetKinds::Kind(section);
      if (!kind) {
        issues.Add({shown, spath, "unknown asset section \"" + section + "\""});
        continue;
      }
      if (!list.is_array()) {
        issues.Add({shown, spath, "expected an array"});
        continue;
      }
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = JsonPathJoin(spath, i);
        try {
          kind->read(list[i]);
          if (list[i].contains("name") && list[i]["name"].is_string()) {
            const std::string name = list[i]["name"].get<std::string>();
            const std::string here = shown + ": " + path;
            auto [first, fresh] = known[section].try_emplace(name, here);
            if (!fresh)
              issues.Add({shown, JsonPathJoin(path, "name"),
                          "duplicate name: \"" + name + "\" is also at " + first->second + "; this entry replaces it"});
          }
          for (const AssetReference& ref : kind->references)
            for (auto& [name, where] : AssetKinds::NamesAt(list[i], ref))
              named.push_back({shown, path + where, &ref, name});
        } catch (const FieldValueError& e) {
          issues.Add({shown, path, e.what()});
        } catch (const std::exception& e) {
          issues.Add({shown, path, std::string("cannot be read: ") + e.what()});
        }
      }
    }
  }

  void CheckNames(ContentIssues& issues) const {
    for (const Named& n : named)
      if (!known.count(n.ref->section) || !known.at(n.ref->section).count(n.name))
        issues.Add({n.file, n.jsonPath, "missing reference: no asset named \"" + n.name + "\" in \"" + n.ref->section + "\""});
  }
};
}  // namespace

std::vector<std::function<void(ContentIssues&)>> AssetFileReads() {
  auto read = std::make_shared<AssetRead>();
  const std::vector<std::string> files = AssetFiles();
  std::vector<std::function<void(ContentIssues&)>> steps;
  for (size_t i = 0; i < files.size(); ++i)
    steps.push_back([read, file = files[i], last = i + 1 == files.size()](ContentIssues& issues) {
      read->File(file, issues);
      if (last) read->CheckNames(issues);
    });
  return steps;
}

void LoadAssets(ContentIssues& issues) {
  for (const auto& step : AssetFileReads()) step(issues);
}

void InstallAsSceneBuilder() {
  Runtime::Get().SetSceneBuilder([](const std::string& name) {
    ContentIssues issues(true);
    auto scene = Build(name, issues);
    if (!scene) Debug::LogError("Scene '" + name + "' couldn't be loaded");
    return scene;
  });
}

}  // namespace SceneLoader
