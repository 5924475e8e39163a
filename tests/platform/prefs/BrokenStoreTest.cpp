// A store that cannot be read is reported once, kept aside byte for byte,
// and the game keeps what can still be read from it (or from the last good
// copy); only what is lost is lost.
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "PrefsFixture.h"

namespace fs = std::filesystem;

namespace {
using Values = std::map<std::string, int>;

// One damaged file and what must come of it. The bytes are a std::string because some contain zero
// bytes, which would end a plain C string early.
struct BrokenCase {
  const char* name;
  std::string bytes;
  const char* why;  // part of the reported reason
  Values kept;      // what still reads from it
};

// Damage in the syntax keeps the complete members before it: the truncated file still yields level
// 3, while the key cut off after it is lost. A value of the wrong type costs only itself, so "a"
// and "d" survive around two bad neighbours. A whole number written as 2.0 is reported but still
// kept as 2, and 2147483648, one above the largest 32-bit integer, is dropped and not wrapped.
const BrokenCase kBroken[] = {
    {"Garbage", "this is not a preference file", "syntax error", {}},
    {"Truncated", "{\n  \"level\": 3,\n  \"coi", "syntax error", {{"level", 3}}},
    {"Empty", "", "syntax error", {}},
    {"StringValue", "{\"level\": \"3\"}", "\"level\": a string is not an integer", {}},
    {"FloatValue", "{\"level\": 1.5}", "\"level\": the number 1.5 is not an integer", {}},
    {"WholeFloatValue", "{\"level\": 2.0}", "not an integer", {{"level", 2}}},
    {"AboveRange", "{\"level\": 2147483648}", "\"level\": the integer 2147483648 is outside the 32-bit range", {}},
    {"BelowRange", "{\"level\": -2147483649}", "outside the 32-bit range", {}},
    {"BeyondSixtyFourBits", "{\"level\": 99999999999999999999}", "not an integer", {}},
    {"BoolValue", "{\"level\": true}", "a boolean is not an integer", {}},
    {"NullValue", "{\"level\": null}", "a null is not an integer", {}},
    {"NestedObject", "{\"level\": {\"x\": 1}}", "an object is not an integer", {}},
    {"TopLevelArray", "[1, 2, 3]", "expected an object of integers, found an array", {}},
    {"TrailingGarbage", "{\"level\": 3} }", "syntax error", {{"level", 3}}},
    {"TrailingBytes", "{\"Level\": 5, \"ULockLevel\": 9}\n\x01\x02", "syntax error", {{"Level", 5}, {"ULockLevel", 9}}},
    {"OneBadValueAmongGood", "{\"a\": 1, \"b\": \"x\", \"c\": [3], \"d\": 4}", "a string is not an integer",
     {{"a", 1}, {"d", 4}}},
    {"BadUtf8Key", "{\"ok\": 1, \"lev\xff\": 3}", "syntax error", {{"ok", 1}}},
    {"BinaryNoise", std::string("\x00\x01\x02{\"", 5), "syntax error", {}},
};

class BrokenStoreTest : public PrefsTest, public ::testing::WithParamInterface<BrokenCase> {};
}  // namespace

// Opens each damaged file, checks the report and the copy set aside, then saves and reopens to
// show that the store has recovered for good.
TEST_P(BrokenStoreTest, ReportedMovedAsideAndWhatReadsIsKept) {
  const BrokenCase& c = GetParam();
  WriteBytes(File(), c.bytes);

  PlayerPrefs::Open(dir);

  // One error for the whole file, even when several values are bad: the row with a bad "b" and a
  // bad "c" gives the reason for the first only.
  ASSERT_EQ(ErrorCount(), 1);
  // Stops here if nothing was logged, since the next line reads the first entry.
  ASSERT_FALSE(log->lines.empty());
  const std::string& line = log->lines[0].text;
  EXPECT_EQ(log->lines[0].level, LogLevel::Error);
  EXPECT_NE(line.find(File()), std::string::npos) << line;
  EXPECT_NE(line.find(c.why), std::string::npos) << line;
  EXPECT_NE(line.find(File() + ".broken-1"), std::string::npos) << line;

  EXPECT_EQ(PlayerPrefs::values(), c.kept);
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), c.bytes) << "the damaged file stays as it was";
  // When nothing could be kept, no file is left under the store's name until the first save, as
  // with the garbage row.
  EXPECT_EQ(fs::exists(File()), !c.kept.empty()) << "what was kept is written back at once";

  // The store works and leaves the kept copy alone.
  PlayerPrefs::SetInt("level", 1);
  // Reopening reads from disk again, so the value set above must have been saved without a
  // separate call.
  PlayerPrefs::Open(dir);
  Values after = c.kept;
  // Replaces a kept "level" or adds a new one. Keys differ by case, so the row that kept "Level" 5
  // ends up with both "Level" and "level".
  after["level"] = 1;
  EXPECT_EQ(PlayerPrefs::values(), after);
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), c.bytes);
  // Still the one error from the first opening, so the second found a healthy file.
  EXPECT_EQ(ErrorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers 1 and 2 are taken, so the damaged store must go to 3, the first free one, and the next
// to 4.
TEST_F(PrefsTest, EarlierBrokenCopiesAreNeverOverwritten) {
  WriteBytes(File() + ".broken-1", "first");
  WriteBytes(File() + ".broken-2", "second");
  WriteBytes(File(), "third");

  PlayerPrefs::Open(dir);
  EXPECT_TRUE(LoggedContaining(File() + ".broken-3"));
  EXPECT_EQ(ReadBytes(File() + ".broken-1"), "first");
  EXPECT_EQ(ReadBytes(File() + ".broken-2"), "second");
  EXPECT_EQ(ReadBytes(File() + ".broken-3"), "third");

  // The store is closed before its file is replaced, so the next Open starts from the new bytes.
  PlayerPrefs::Close();
  WriteBytes(File(), "fourth");
  PlayerPrefs::Open(dir);
  EXPECT_EQ(ReadBytes(File() + ".broken-4"), "fourth");
  EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(PrefsTest, UnreadableStoreIsReportedAndSetAside) {
  // A folder where the file should be cannot be read as one.
  fs::create_directories(File());
  // A file inside the folder shows later that the folder was moved whole, not emptied or deleted.
  WriteBytes(File() + "/inside", "kept");

  PlayerPrefs::Open(dir);
  ASSERT_EQ(ErrorCount(), 1);
  EXPECT_TRUE(LoggedContaining("PlayerPrefs: " + File() + " is unreadable (not a regular file"));
  EXPECT_TRUE(PlayerPrefs::values().empty());
  EXPECT_EQ(ReadBytes(File() + ".broken-1/inside"), "kept");

  PlayerPrefs::SetInt("a", 1);
  // The folder no longer occupies the store's path, so the save can create a real file there and
  // the reopening finds it without a new error.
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
    // Clears the pipe or link of the previous round and its set-aside copy, so numbering starts
    // again at 1 in each case.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    log->lines.clear();
    c.make(File());

    // Opening a pipe for reading normally waits for a writer, so the store has to look at what
    // kind of file it is before reading.
    PlayerPrefs::Open(dir);
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedContaining("PlayerPrefs: " + File() + " is unreadable (" + c.why));
    EXPECT_TRUE(PlayerPrefs::values().empty());
    // The status is taken of the link itself. Following it would report a dangling link as missing
    // even though it was moved correctly.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(File() + ".broken-1")) ||
                fs::is_fifo(fs::symlink_status(File() + ".broken-1")));

    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    // The save must make a file of its own at this path, not write through a link or into a pipe.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
  }
}

// Each successful write leaves a copy beside the store; a store damaged later
// falls back on it, and what still reads in the damaged file is newer.
TEST_F(PrefsTest, ADamagedStoreFallsBackOnTheLastGoodCopy) {
  PlayerPrefs::Open(dir);
  PlayerPrefs::SetInt("ULockLevel", 7);
  PlayerPrefs::SetInt("Music", 1);
  PlayerPrefs::SetInt("Level", 6);
  // The copy is compared after the last of three saves, so it has to be renewed with each write
  // and not only made once.
  EXPECT_EQ(ReadBytes(File() + PlayerPrefs::kGoodCopySuffix), ReadBytes(File()));
  PlayerPrefs::Close();

  struct Case {
    const char* name;
    std::string bytes;
    Values kept;
  };
  // What reads in the damaged file wins, and the copy fills the gaps. In the second row Level 8
  // replaces the copy's 6, while Music and ULockLevel, lost in the cut, come from the copy as 1
  // and 7.
  const Case cases[] = {
      {"wiped to noise", "\x7f\x45\x4c\x46", {{"Level", 6}, {"Music", 1}, {"ULockLevel", 7}}},
      {"cut short after a newer level", "{\"Level\": 8, \"Mus", {{"Level", 8}, {"Music", 1}, {"ULockLevel", 7}}},
      {"one value damaged", "{\"Level\": 6, \"Music\": 1, \"ULockLevel\": \"7\"}",
       {{"Level", 6}, {"Music", 1}, {"ULockLevel", 7}}},
  };
  // Taken once before the loop, because a recovery writes the store back and may change the copy;
  // Level 8 from the second row would otherwise leak into the third.
  const std::string good = ReadBytes(File() + PlayerPrefs::kGoodCopySuffix);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(File() + PlayerPrefs::kGoodCopySuffix, good);
    // Removes the copies set aside in earlier rounds, so each case again finds its own under
    // number 1.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().string().find(".broken-") != std::string::npos) fs::remove(e.path());
    WriteBytes(File(), c.bytes);
    log->lines.clear();
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::values(), c.kept);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedContaining(File() + PlayerPrefs::kGoodCopySuffix));
    EXPECT_EQ(ReadBytes(File() + ".broken-1"), c.bytes);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::values(), c.kept) << "the recovered store was written back";
    PlayerPrefs::Close();
  }
}

// First the store is good and the damaged copy goes unnoticed; then the store is damaged too and
// nothing is left to recover. The empty result also shows that merely loading the good store did
// not renew the copy, or "a" would have come back as 3.
TEST_F(PrefsTest, ADamagedGoodCopyIsNoSourceButTheStoreStillLoads) {
  WriteBytes(File() + PlayerPrefs::kGoodCopySuffix, "{\"a\": ");
  WriteBytes(File(), "{\"a\": 3}");
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (Values{{"a", 3}}));
  EXPECT_EQ(ErrorCount(), 0) << "a good store needs no copy";
  PlayerPrefs::Close();
  WriteBytes(File(), "garbage");
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::values().empty());
  EXPECT_TRUE(LoggedContaining("started empty"));
}

// Values outside their key's rule are mended one by one, each with a line;
// the rest of the store is untouched and nothing is moved aside.
TEST_F(PrefsTest, ValuesOutsideTheirRulesAreMendedOneByOne) {
  // "Unlocked" is brought to the nearest end of its range, so 999 becomes 25 and -4 becomes 0. The
  // other two go to the rule's last value, 0, so Level 30 becomes 0 and not 24. The list in braces
  // allows values beyond the range: "Inter" accepts 10 but not 8.
  PlayerPrefs::SetRules({{"Unlocked", 0, 25, {}, PrefsRule::Mend::Clamp, 0},
                         {"Level", 0, 24, {}, PrefsRule::Mend::Reset, 0},
                         {"Inter", 0, 7, {10}, PrefsRule::Mend::Reset, 0}});
  struct Case {
    const char* stored;
    Values kept;
    int warnings;
  };
  // "coins" has no rule and keeps its 999, though the same number is mended for "Unlocked". The
  // fourth row holds only permitted values, the range ends among them, and must give no warning.
  const Case cases[] = {
      {R"({"Unlocked": 999, "coins": 999})", {{"Unlocked", 25}, {"coins", 999}}, 1},
      {R"({"Unlocked": -4, "Level": 24})", {{"Unlocked", 0}, {"Level", 24}}, 1},
      {R"({"Level": 30, "Inter": 8, "Unlocked": 3})", {{"Level", 0}, {"Inter", 0}, {"Unlocked", 3}}, 2},
      {R"({"Inter": 10, "Unlocked": 25, "Level": 0})", {{"Inter", 10}, {"Unlocked", 25}, {"Level", 0}}, 0},
      {R"({"Level": 5.0, "Unlocked": 26})", {{"Level", 5}, {"Unlocked", 25}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::Close();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    log->lines.clear();
    WriteBytes(File(), c.stored);
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::values(), c.kept);
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for any other level, so errors are not counted
    // here.
    for (const auto& l : log->lines) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warnings);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::values(), c.kept) << "the mended values were written back";
  }
  // The log is cleared at the start of each round, so this looks at the last row only, where 26
  // was brought down to 25.
  EXPECT_TRUE(LoggedContaining("PlayerPrefs: \"Unlocked\" 26 is outside 0 to 25; set to 25"));
  // The rules belong to PlayerPrefs itself and not to this test, so they are emptied to keep them
  // from mending values in later tests.
  PlayerPrefs::SetRules({});
}
