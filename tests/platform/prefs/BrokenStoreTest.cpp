// A store that cannot be read is reported once, kept aside byte for byte,
// and the game starts from empty preferences.
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "PrefsFixture.h"

namespace fs = std::filesystem;

namespace {
struct BrokenCase {
  const char* name;
  std::string bytes;
  const char* why;  // part of the reported reason
};

const BrokenCase kBroken[] = {
    {"Garbage", "this is not a preference file", "syntax error"},
    {"Truncated", "{\n  \"level\": 3,\n  \"coi", "syntax error"},
    {"Empty", "", "syntax error"},
    {"StringValue", "{\"level\": \"3\"}", "\"level\": a string is not an integer"},
    {"FloatValue", "{\"level\": 1.5}", "\"level\": the number 1.5 is not an integer"},
    {"WholeFloatValue", "{\"level\": 2.0}", "not an integer"},
    {"AboveRange", "{\"level\": 2147483648}", "\"level\": the integer 2147483648 is outside the 32-bit range"},
    {"BelowRange", "{\"level\": -2147483649}", "outside the 32-bit range"},
    {"BeyondSixtyFourBits", "{\"level\": 99999999999999999999}", "not an integer"},
    {"BoolValue", "{\"level\": true}", "a boolean is not an integer"},
    {"NullValue", "{\"level\": null}", "a null is not an integer"},
    {"NestedObject", "{\"level\": {\"x\": 1}}", "an object is not an integer"},
    {"TopLevelArray", "[1, 2, 3]", "expected an object of integers, found an array"},
    {"TrailingGarbage", "{\"level\": 3} }", "syntax error"},
    {"BadUtf8Key", "{\"lev\xff\": 3}", "syntax error"},
    {"BinaryNoise", std::string("\x00\x01\x02{\"", 5), "syntax error"},
};

class BrokenStoreTest : public PrefsTest, public ::testing::WithParamInterface<BrokenCase> {};
}  // namespace

TEST_P(BrokenStoreTest, ReportedMovedAsideAndReadAsEmpty) {
  const BrokenCase& c = GetParam();
  WriteBytes(File(), c.bytes);

  PlayerPrefs::Open(dir);

  ASSERT_EQ(log->lines.size(), 1u);
  const std::string& line = log->lines[0].text;
  EXPECT_EQ(log->lines[0].level, LogLevel::Error);
  EXPECT_NE(line.find(File()), std::string::npos) << line;
  EXPECT_NE(line.find(c.why), std::string::npos) << line;
  EXPECT_NE(line.find(File() + ".broken-1"), std::string::npos) << line;

  EXPECT_TRUE(PlayerPrefs::values().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), c.bytes);

  // The fresh store works and leaves the kept copy alone.
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"level", 1}}));
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), c.bytes);
  EXPECT_EQ(ErrorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, EarlierBrokenCopiesAreNeverOverwritten) {
  WriteBytes(File() + ".broken-1", "first");
  WriteBytes(File() + ".broken-2", "second");
  WriteBytes(File(), "third");

  PlayerPrefs::Open(dir);
  EXPECT_TRUE(LoggedContaining(File() + ".broken-3"));
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), "first");
  EXPECT_EQ(ReadBytes(File() + ".broken-2"), "second");
  EXPECT_EQ(ReadBytes(File() + ".broken-3"), "third");

  PlayerPrefs::Close();
  WriteBytes(File(), "fourth");
  PlayerPrefs::Open(dir);
  EXPECT_EQ(ReadBytes(File() + ".broken-4"), "fourth");
  EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(PrefsTest, UnreadableStoreIsReportedAndSetAside) {
  // A folder where the file should be cannot be read as one.
  fs::create_directories(File());
  WriteBytes(File() + "/inside", "kept");

  PlayerPrefs::Open(dir);
  ASSERT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(LoggedContaining("PlayerPrefs: " + File() + " is unreadable (not a regular file"));
  EXPECT_TRUE(PlayerPrefs::values().empty());
  EXPECT_EQ(ReadBytes(File() + ".broken-1/inside"), "kept");

  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(ErrorCount(), 1);
}

// A pipe in the store's place once held the game before its first frame; a
// link to nowhere read as "no store" and the first save replaced the link.
TEST_F(PrefsTest, PipeOrDanglingLinkIsReportedAndSetAside) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
  };
  const Case cases[] = {
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"dangling link", [](const std::string& p) { fs::create_symlink("/nonexistent/prefs.json", p); },
       "a link to a file that does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    log->lines.clear();
    c.make(File());

    PlayerPrefs::Open(dir);
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedContaining("PlayerPrefs: " + File() + " is unreadable (" + c.why));
    EXPECT_TRUE(PlayerPrefs::values().empty());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File() + ".broken-1")) ||
                fs::is_fifo(fs::symlink_status(File() + ".broken-1")));

    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
  }
}
