#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
std::vector<ContentCheck::SceneCheck>& SceneChecks() {
  static std::vector<ContentCheck::SceneCheck> checks;
  return checks;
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
  for (const fs::path& s : scenes) {
    // Built but never run: no creation steps, nothing of it goes live.
    auto scene = SceneLoader::BuildFile(s.string(), s.stem().string(), issues);
    if (scene)
      for (const SceneCheck& check : SceneChecks()) check(*scene, "content/scenes/" + s.filename().string(), issues);
    scene.reset();
  }
  return issues.all();
}
