#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Prefab.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
using ContentCheck::SceneCheck;

std::vector<SceneCheck>& SceneChecks() {
  static std::vector<ContentCheck::SceneCheck> checks;
  return checks;
}

// A template that no object is built from is built by the game's code alone
// (Instantiate), perhaps late in a level: it is built here once, into the
// scene that read it, so its fields are checked before anyone plays.
void BuildUnusedTemplates(Scene& scene, std::set<std::string>& built, ContentIssues& issues) {
  ObjectBuilder builder(scene, issues);
  for (auto& [name, asset] : Assets::All<Prefab>()) {
    const auto& p = static_cast<const Prefab&>(*asset);
    // Only this check's templates: one of an earlier load is not ours.
    if (!issues.templatesDeclared.count(name) || issues.templatesUsed.count(name) || !built.insert(name).second)
      continue;
    builder.BuildTemplate(p.data, p.file, p.jsonPath, nullptr);
  }
  builder.AssignFields();
}

// Every file of levels, the house and guidance is there to be included: one
// that no scene reads is content nobody sees (an include left out).
void ReportFilesNoSceneReads(ContentIssues& issues) {
  const fs::path root = ContentPaths::Root();
  std::vector<std::string> unread;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string relative = fs::relative(e.path(), root, ec).generic_string();
    // The navigation bake is the unattended player's, read by no scene (its own test keeps it in step).
    if (ec || relative.rfind("assets/", 0) == 0 || relative.rfind("nav/", 0) == 0 || relative == "game.json") continue;
    // A scene is read by itself (or reported as unreadable).
    if (relative.rfind("scenes/", 0) == 0 && relative.find('/', 7) == std::string::npos) continue;
    if (!issues.filesRead.count("content/" + relative)) unread.push_back("content/" + relative);
  }
  std::sort(unread.begin(), unread.end());
  for (const std::string& f : unread) issues.Add({f, "", "no scene includes this file"});
}
}  // namespace

bool ContentCheck::AddSceneCheck(SceneCheck check) {
  SceneChecks().push_back(std::move(check));
  return true;
}

std::vector<ContentIssue> ContentCheck::Run() {
  ContentIssues issues(false);
  issues.checkComponents = true;
  std::error_code dirError;
  if (ContentPaths::Root().empty() || !fs::is_directory(ContentPaths::ScenesDir(), dirError)) {
    issues.Add({"content", "", "no content folder with scenes/ found"});
    return issues.all();
  }
  SceneLoader::LoadAssets(issues);
  std::error_code ec;
  std::vector<fs::path> scenes;
  for (auto& e : fs::directory_iterator(ContentPaths::ScenesDir(), ec))
    if (e.path().extension() == ".json") scenes.push_back(e.path());
  std::sort(scenes.begin(), scenes.end());
  std::set<std::string> templatesBuilt;
  bool everySceneRead = true;
  for (const fs::path& s : scenes) {
    // Built but never run: no creation steps, nothing of it goes live.
    auto scene = SceneLoader::BuildFile(s.string(), s.stem().string(), issues);
    if (!scene) {
      everySceneRead = false;
      continue;
    }
    for (const SceneCheck& check : SceneChecks()) check(*scene, "content/scenes/" + s.filename().string(), issues);
    BuildUnusedTemplates(*scene, templatesBuilt, issues);
    scene.reset();
  }
  // A scene that cannot be read hides what it includes: naming each of its
  // files again would bury the one line that matters.
  if (everySceneRead) ReportFilesNoSceneReads(issues);
  return issues.all();
}
