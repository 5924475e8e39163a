#pragma once
// A fresh runtime with its own content folder (scenes/ and assets/) in a
// temporary directory, for tests that write scene and asset files.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentPaths.h"
#include "support/TempFolderPath.h"
#include "support/TestWorld.h"

class TempContentWorld : public TestWorld {
 protected:
  // `tag` keeps the folders of different test programs apart.
  explicit TempContentWorld(std::string tag = "content") : tag_(std::move(tag)) {}

  void SetUp() override {
    TestWorld::SetUp();
    dir = TempFolderPath("busyhouse-" + tag_);
    std::filesystem::create_directories(dir / "scenes" / "levels");
    std::filesystem::create_directories(dir / "assets");
    ContentPaths::SetRoot(dir.string());
  }
  void TearDown() override {
    ContentPaths::SetRoot("");
    std::filesystem::remove_all(dir);
    TestWorld::TearDown();
  }
  // Writes a file below the content folder ("scenes/T.json").
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

  std::filesystem::path dir;

 private:
  std::string tag_;
};
