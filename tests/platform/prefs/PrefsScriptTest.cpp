// The prefs lines of scenario scripts.
#include <map>

#include "PrefsFixture.h"
#include "platform/prefs/PrefsScript.h"

using Words = std::vector<std::string>;

TEST_F(PrefsTest, ScriptChangesTheStore) {
  PlayerPrefs::Open(dir);
  std::string message;
  ASSERT_TRUE(PrefsScript::Change({"set", "level", "12"}, message)) << message;
  ASSERT_TRUE(PrefsScript::Change({"set", "debt", "-2147483648"}, message)) << message;
  ASSERT_TRUE(PrefsScript::Change({"set", "gone", "1"}, message)) << message;
  ASSERT_TRUE(PrefsScript::Change({"unset", "gone"}, message)) << message;
  // Opening again reads the file back, so the comparison covers what reached the disk and not just
  // what was held in memory.
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::values(), (std::map<std::string, int>{{"level", 12}, {"debt", -2147483648}}));

  ASSERT_TRUE(PrefsScript::Change({"clear"}, message)) << message;
  PlayerPrefs::Open(dir);
  EXPECT_TRUE(PlayerPrefs::values().empty());
}

TEST_F(PrefsTest, ScriptRefusesMalformedChanges) {
  // The number cases must be refused as a whole: "12x" and "1.5" begin with a valid integer, and
  // 2147483648 is one more than an int can hold. The others have no command, an unknown one, or
  // too few or too many words.
  const Words bad[] = {{},
                       {"set", "k"},
                       {"set", "k", "1.5"},
                       {"set", "k", "12x"},
                       {"set", "k", "2147483648"},
                       {"set", "k", ""},
                       {"unset"},
                       {"clear", "now"},
                       {"wipe"}};
  for (const auto& words : bad) {
    std::string message;
    EXPECT_FALSE(PrefsScript::Change(words, message)) << testing::PrintToString(words);
    EXPECT_FALSE(message.empty());
  }
  // The store was never opened here, so this looks at memory: a refused change must not leave a
  // value there either.
  EXPECT_TRUE(PlayerPrefs::values().empty());
}

TEST_F(PrefsTest, ScriptExpectations) {
  // No Open is needed, since values set on a closed store are kept in memory and Expect reads them
  // from there.
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetInt("zero", 0);
  struct Case {
    Words words;
    bool passes;
    std::string message;
  };
  // GetInt gives 0 for a missing key too, so the "zero" and "never" rows make sure Expect tells a
  // stored 0 from no key at all. A passing line must leave the message empty.
  const Case cases[] = {
      {{"level", "3"}, true, ""},
      {{"level", "4"}, false, "prefs level 4, got 3"},
      {{"level", "absent"}, false, "prefs level absent, got 3"},
      {{"zero", "0"}, true, ""},
      {{"zero", "absent"}, false, "prefs zero absent, got 0"},
      {{"never", "absent"}, true, ""},
      {{"never", "0"}, false, "prefs never 0, got absent"},
      {{"level", "three"}, false, "an integer or absent for expect prefs level, got \"three\""},
      {{"level"}, false, "expect prefs KEY INT or expect prefs KEY absent"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_EQ(PrefsScript::Expect(c.words, message), c.passes) << testing::PrintToString(c.words);
    EXPECT_EQ(message, c.message) << testing::PrintToString(c.words);
  }
}
