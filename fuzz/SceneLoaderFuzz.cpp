// Feeds arbitrary bytes to the scene loader as a scene file: it must report
// problems, never crash.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "busyhouse-fuzz-scene").string();
    std::filesystem::create_directories(d);
    Log::ClearSinks();
    return d;
  }();
  const std::string path = dir + "/Fuzz.json";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ContentIssues issues(false);
  auto scene = SceneLoader::BuildFile(path, "Fuzz", issues);
  if (scene) {
    // Run what was built for a few frames: its steps must not bring anything down.
    Runtime::Get().Install(std::move(scene));
    for (int i = 0; i < 3; ++i) Runtime::Get().Frame(1.0f / 60.0f);
  }
  Runtime::Get().Reset();
  return 0;
}
