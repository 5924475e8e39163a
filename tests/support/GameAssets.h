#pragma once
// The game's own assets (materials, textures, clips, poses) loaded from the
// content folder of the source tree, as the game loads them when it starts.
#include <string>
#include <vector>

#include "platform/content/ContentIssue.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Asset.h"

// Returns what was wrong with them, one line each; Assets::Clear() undoes it.
inline std::vector<std::string> LoadGameAssets() {
  ContentPaths::SetRoot(std::string(BH_SOURCE_DIR) + "/content");
  Assets::Clear();
  ContentIssues issues(false);
  SceneLoader::LoadAssets(issues);
  std::vector<std::string> problems;
  for (const ContentIssue& i : issues.all()) problems.push_back(i.Text());
  return problems;
}
