// A replacement is durable only in one order: the new text is synced to disk
// before it is renamed over the old file, and the folder is synced after the
// rename so the new name itself survives a power cut. Watched through the
// calls' seam; a failure at any of them is reported and leaves the old file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "platform/prefs/DurableFile.h"

namespace {
class DurableWriteTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    auto& calls = DurableFile::Calls::Current();
    calls.fsync = [this](int fd) {
      struct stat st;
      const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
      const std::string what = folder ? "fsync folder" : "fsync file";
      events.push_back(what);
      if (what == failAt) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    };
    calls.rename = [this](const char* from, const char* to) {
      events.push_back("rename " + Name(from) + " " + Name(to));
      if (failAt == "rename") {
        errno = EXDEV;
        return -1;
      }
      return ::rename(from, to);
    };
  }
  void TearDown() override {
    DurableFile::Calls::Reset();
    PrefsTest::TearDown();
  }
  static std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  std::vector<std::string> events;
  std::string failAt;
};

TEST_F(DurableWriteTest, SyncsTheFileThenRenamesThenSyncsTheFolder) {
  std::string error;
  ASSERT_TRUE(DurableFile::Replace(File(), "{\"a\": 1}\n", error)) << error;
  EXPECT_EQ(events, (std::vector<std::string>{"fsync file", "rename prefs.json.tmp prefs.json", "fsync folder"}));
  EXPECT_EQ(ReadBytes(File()), "{\"a\": 1}\n");
}

TEST_F(DurableWriteTest, AFailureAtAnyCallIsReportedAndKeepsTheOldFile) {
  struct Case {
    const char* failAt;
    std::vector<std::string> events;  // what ran, up to the failure
    bool replaced;                    // the new text is in place (only the folder sync failed)
  };
  const Case cases[] = {
      {"fsync file", {"fsync file"}, false},
      {"rename", {"fsync file", "rename prefs.json.tmp prefs.json"}, false},
      {"fsync folder", {"fsync file", "rename prefs.json.tmp prefs.json", "fsync folder"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    WriteBytes(File(), "old");
    events.clear();
    failAt = c.failAt;
    std::string error;
    EXPECT_FALSE(DurableFile::Replace(File(), "new", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ReadBytes(File()), c.replaced ? "new" : "old");
    EXPECT_FALSE(std::filesystem::exists(DurableFile::TempPath(File())));
  }
}

// The store's own write goes first; its last good copy follows, the same way.
TEST_F(DurableWriteTest, TheStoreIsWrittenBeforeItsLastGoodCopy) {
  PlayerPrefs::Open(dir);
  events.clear();
  PlayerPrefs::SetInt("Level", 3);
  EXPECT_EQ(events, (std::vector<std::string>{"fsync file", "rename prefs.json.tmp prefs.json", "fsync folder",
                                              "fsync file", "rename prefs.json.last-good.tmp prefs.json.last-good",
                                              "fsync folder"}));
  // A store whose write fails keeps no newer copy beside it either.
  events.clear();
  failAt = "rename";
  PlayerPrefs::SetInt("Level", 4);
  EXPECT_EQ(events, (std::vector<std::string>{"fsync file", "rename prefs.json.tmp prefs.json"}));
  EXPECT_EQ(ReadBytes(File() + PlayerPrefs::kGoodCopySuffix), ReadBytes(File()));
}
}  // namespace
