// The unattended player's own store: what the game stores in it is written
// and reads back, without waiting for the disk; anything written elsewhere
// meanwhile, and everything after the run, is flushed as always.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/autoplay/ScratchStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempFolderPath.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ScratchStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DurableFile::Calls::Current().fsync = [this](int) {
      ++flushes;
      return 0;
    };
    elsewhere = TempFolderPath("busyhouse-scratch-other");
  }
  void TearDown() override {
    PlayerPrefs::Close();
    DurableFile::Calls::Reset();
    fs::remove_all(elsewhere);
  }
  int flushes = 0;
  fs::path elsewhere;
};

TEST_F(ScratchStoreTest, ItsFilesAreWrittenButNotFlushedAndOthersAre) {
  fs::path folder;
  {
    ScratchStore store("busyhouse-scratch");
    folder = store.path();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(fs::is_directory(folder));

    PlayerPrefs::Open(folder.string());
    PlayerPrefs::SetInt("ULockLevel", 7);
    EXPECT_EQ(flushes, 0) << "the store's file and folder are not flushed";
    EXPECT_NE(Read(folder / PlayerPrefs::kFileName).find("\"ULockLevel\""), std::string::npos) << "yet written";
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder.string());
    EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 7) << "and it reads back";
    PlayerPrefs::Close();

    // A file outside its folder, written while it lives, is flushed.
    std::string error;
    ASSERT_TRUE(DurableFile::Replace((elsewhere / "other.json").string(), "{}", error)) << error;
    EXPECT_GE(flushes, 1);
  }
  EXPECT_FALSE(fs::exists(folder)) << "the store goes with the run";

  const int before = flushes;
  PlayerPrefs::Open(elsewhere.string());
  PlayerPrefs::SetInt("ULockLevel", 3);
  EXPECT_GT(flushes, before) << "after the run, the flushes that were there before are back";
}

// A folder whose name begins like the store's is not inside it.
TEST_F(ScratchStoreTest, AFolderThatOnlyStartsWithItsNameIsFlushed) {
  ScratchStore store("busyhouse-scratch");
  const fs::path twin = store.path() + "-twin";
  fs::create_directories(twin);
  std::string error;
  ASSERT_TRUE(DurableFile::Replace((twin / "prefs.json").string(), "{}", error)) << error;
  EXPECT_GE(flushes, 2) << "the file and its folder";
  fs::remove_all(twin);
}
}  // namespace
