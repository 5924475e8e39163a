// The store as the game uses it: values survive a restart, writes reach the
// disk at once, and a failing disk is reported without losing the value.
#include <climits>
#include <filesystem>
#include <map>

#include "platform/prefs/PrefsFile.h"
#include "PrefsFixture.h"

namespace fs = std::filesystem;

namespace {
// Keys that are hard to write as JSON text, and values at both ends of int. The key with a NUL
// inside passes its length, 10, so that the part after the NUL is kept.
const std::map<std::string, int> kTricky = {
    {"level", 3},
    {"", 7},
    {"with \"quotes\" and \\ backslash", -1},
    {"line\nbreak\ttab", 12},
    {std::string("nul\0inside", 10), 5},
    {"\xc3\xa9t\xc3\xa9 \xf0\x9f\x8f\xa0", 99},
    {"min", INT_MIN},
    {"max", INT_MAX},
    {"zero", 0},
};
}  // namespace

TEST_F(PrefsTest, ValuesSurviveReopen) {
  PlayerPrefs::Open(dir);
  for (const auto& [k, v] : kTricky) PlayerPrefs::SetInt(k, v);
  PlayerPrefs::SetInt("level", 4);  // overwrite keeps the newest
  PlayerPrefs::Close();
  // Close also empties memory, so the values compared after the next Open can only have come from
  // the file.
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));

  PlayerPrefs::Open(dir);
  auto expected = kTricky;
  expected["level"] = 4;
  EXPECT_EQ(PlayerPrefs::values(), expected);
  for (const auto& [k, v] : expected) {
    EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(PlayerPrefs::GetInt(k), v) << k;
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTest, EveryWriteIsOnDiskWithoutSave) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("coins", 40);
  std::map<std::string, int> onDisk;
  std::string error;
  // Reads the file directly while the store is still open; asking PlayerPrefs would only show what
  // it holds in memory.
  ASSERT_TRUE(PrefsFile::Parse(ReadBytes(File()), onDisk, error)) << error;
  EXPECT_EQ(onDisk, (std::map<std::string, int>{{"coins", 40}}));

  PlayerPrefs::DeleteKey("coins");
  ASSERT_TRUE(PrefsFile::Parse(ReadBytes(File()), onDisk, error)) << error;
  EXPECT_TRUE(onDisk.empty());
  // The temporary file is renamed over the store as the last step of replacing it, so none may
  // remain after a finished write.
  EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(PrefsTest, AbsentKeyReadsZeroAndIsNotAKey) {
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("never"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("never"));
  // A stored 0 reads the same as a missing key through GetInt; HasKey is the way to tell them
  // apart.
  PlayerPrefs::SetInt("stored zero", 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("stored zero"));
  EXPECT_FALSE(PlayerPrefs::HasKey("never"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("b");
  // Open on a store that is already open drops what is in memory and reads the file again, which
  // makes it stand in for a restart.
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"a", 1}, {"c", 3}}));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::values().empty());
  // DeleteAll writes an empty store and does not delete the file.
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTest, OpenCreatesMissingFolders) {
  // None of these three folders exists yet.
  const std::string nested = dir + "/user/data/busyhouse";
  PlayerPrefs::Open(nested);
  EXPECT_TRUE(PlayerPrefs::isOpen());
  EXPECT_EQ(PlayerPrefs::filePath(), nested + "/prefs.json");
  PlayerPrefs::SetInt("k", 1);
  EXPECT_TRUE(fs::is_regular_file(nested + "/prefs.json"));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTest, BeforeOpenValuesStayInMemoryAndNothingIsLogged) {
  EXPECT_FALSE(PlayerPrefs::isOpen());
  EXPECT_EQ(PlayerPrefs::filePath(), "");
  PlayerPrefs::SetInt("early", 5);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("early"), 5);
  // Writing while closed is no error: neither SetInt nor Save may log anything or create a file.
  EXPECT_TRUE(log->lines.empty());
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PrefsTest, FailingWriteIsReportedAndValueKept) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("a", 1);
  // Removing the folder under the open store makes the next write fail, as there is no place left
  // for the temporary file.
  fs::remove_all(dir);

  PlayerPrefs::SetInt("b", 2);
  // One failed SetInt logs one error, not a second for the last good copy.
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(LoggedContaining("PlayerPrefs: could not save " + File()));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

  // Once the folder is back, Save writes everything held in memory.
  fs::create_directories(dir);
  PlayerPrefs::Save();
  // The count runs over the whole test, so a 1 here means that Save added no new error.
  EXPECT_EQ(ErrorCount(), 1);
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST_F(PrefsTest, RewritingSameValueAfterFailedWriteRetries) {
  PlayerPrefs::Open(dir);
  fs::remove_all(dir);
  PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(ErrorCount(), 1);
  fs::create_directories(dir);
  // Memory already holds 1 from the failed write. If SetInt skipped the write because the value is
  // unchanged, the file would never be made and the reopened store would read 0.
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, KeyThatIsNotUtf8IsRefused) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("ok", 1);
  // The refusal happens before the value is stored, so neither memory nor the file sees this key,
  // and the valid key beside it is unaffected.
  PlayerPrefs::SetInt("bad\xff", 2);
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("bad\xff"));
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"ok", 1}}));
}

TEST_F(PrefsTest, LeftoverTempFileIsIgnoredAndRemoved) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Close();
  // The leftover has a newer value for "a", so reading 1 afterwards proves that nothing was taken
  // from it.
  WriteBytes(File() + ".tmp", "{\"a\": 2, \"b\"");  // a write killed half way

  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"a", 1}}));
  EXPECT_FALSE(fs::exists(File() + ".tmp"));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PrefsTest, LeftoverTempFileWithoutStoreReadsEmpty) {
  // This text is complete and valid, yet it must not be loaded: a write counts only once it has
  // been renamed to the store's own name.
  WriteBytes(File() + ".tmp", "{\"a\": 2}");
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::values().empty());
  EXPECT_EQ(ErrorCount(), 0);
}
