#pragma once
// Where the game's content is: $BUSYHOUSE_CONTENT, else "content" beside the
// executable (the build tree), else "../share/busyhouse/content" from the
// executable (an installed game). Independent of the working directory.
#include <string>

namespace ContentPaths {
// The content folder, or "" when none is found.
std::string Root();
void SetRoot(const std::string& folder);  // --content, tests
std::string ScenesDir();
std::string AssetsDir();
// The file of a scene by name, "" when the name is not a plain scene name.
std::string SceneFile(const std::string& sceneName);
}  // namespace ContentPaths
