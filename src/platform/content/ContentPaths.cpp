#include "platform/content/ContentPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string overrideRoot;

std::string ExecutableDir() {
#ifdef __EMSCRIPTEN__
  // The page's files are packaged with the program at the root of its file
  // system: the content folder is /content.
  return "/";
#endif
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  return exe.parent_path().string();
}

bool IsContentDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p / "scenes", ec);
}
}  // namespace

namespace ContentPaths {

void SetRoot(const std::string& folder) { overrideRoot = folder; }

std::string Root() {
  if (!overrideRoot.empty()) return overrideRoot;
  if (const char* env = std::getenv("BUSYHOUSE_CONTENT"); env && *env && IsContentDir(env)) return env;
  std::string exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    for (fs::path candidate : {fs::path(exeDir) / "content", fs::path(exeDir) / ".." / "share" / "busyhouse" / "content"})
      if (IsContentDir(candidate)) return fs::weakly_canonical(candidate).string();
  }
  return "";
}

std::string ScenesDir() { return Root() + "/scenes"; }
std::string AssetsDir() { return Root() + "/assets"; }

std::string SceneFile(const std::string& sceneName) {
  // Scene names are plain words: no separators, no parent references.
  if (sceneName.empty() || sceneName.size() > 64) return "";
  for (char c : sceneName)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return "";
  return ScenesDir() + "/" + sceneName + ".json";
}

}  // namespace ContentPaths
