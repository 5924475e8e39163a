// Feeds arbitrary bytes to the scene loader as a small folder of scene files
// and builds and runs what it made: it must report problems, never crash,
// hang or exhaust memory.
//
// The input is one or more files separated by lines "//file": the first is
// the scene (Fuzz.json), the next are 1.json, 2.json ... beside it, so
// includes, templates and children can reach across files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/EveryClass.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace {
std::vector<std::string> SplitFiles(const std::string& text) {
  static const std::string kSeparator = "\n//file\n";
  std::vector<std::string> files;
  size_t from = 0;
  while (files.size() < 8) {
    size_t at = text.find(kSeparator, from);
    if (at == std::string::npos) break;
    files.push_back(text.substr(from, at - from));
    from = at + kSeparator.size();
  }
  files.push_back(text.substr(from));
  return files;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "busyhouse-fuzz-scene").string();
    std::filesystem::create_directories(d);
    RegisterEveryClass();  // scenes may name any class of the game
    Log::ClearSinks();
    return d;
  }();
  const std::vector<std::string> files = SplitFiles(std::string(reinterpret_cast<const char*>(data), size));
  for (size_t i = 0; i < 9; ++i) {
    const std::string path = dir + "/" + (i == 0 ? std::string("Fuzz") : std::to_string(i)) + ".json";
    if (i >= files.size()) {
      std::filesystem::remove(path);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(files[i].data(), static_cast<std::streamsize>(files[i].size()));
  }
  ContentIssues issues(false);
  auto scene = SceneLoader::BuildFile(dir + "/Fuzz.json", "Fuzz", issues);
  if (scene) {
    // Run what was built for a few frames: its steps must not bring anything down.
    Runtime::Get().Install(std::move(scene));
    for (int i = 0; i < 3; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  }
  Runtime::Get().Reset();
  return 0;
}
