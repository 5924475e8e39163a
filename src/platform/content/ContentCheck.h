#pragma once
// busyhouse --check-content: reads every asset and scene file and lists each
// problem (missing references, short arrays, unknown classes, fields and
// keys, malformed files) with its file and JSON path.
#include <functional>
#include <string>
#include <vector>

#include "platform/content/ContentIssue.h"

class Scene;

namespace ContentCheck {
std::vector<ContentIssue> Run();
// A check of a whole built scene (its layout, say); `file` is the scene file
// as messages show it. Registered once, like a class.
using SceneCheck = std::function<void(const Scene& scene, const std::string& file, ContentIssues& issues)>;
bool AddSceneCheck(SceneCheck check);
}
