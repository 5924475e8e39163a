/*
 * Keeps prefs tests apart although PlayerPrefs is static and would carry values from one test into
 * the next. SetUp closes the store and resets its rules before it makes the folder, and TearDown
 * closes the store before removing it. The store is left unopened, so a test that needs the disk
 * calls Open(dir) itself.
 */
#pragma once
// A fresh temporary folder per test and a closed store around each test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "support/TestWorld.h"

class PrefsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
    PlayerPrefs::SetRules({});
    std::string pattern = (std::filesystem::temp_directory_path() / "bh-prefs-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern is the real path only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    PlayerPrefs::Close();
    // With an error code remove_all does not throw, even when a test has already removed the
    // folder.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    TestWorld::TearDown();
  }

  std::string File() const { return dir + "/prefs.json"; }

  static std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  int ErrorCount() const {
    int n = 0;
    for (const auto& l : log->lines) n += l.level == LogLevel::Error;
    return n;
  }

  std::string dir;
};
