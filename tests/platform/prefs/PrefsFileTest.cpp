// The file text itself: what is accepted, and that writing reads back exactly.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/prefs/PrefsFile.h"

TEST(PrefsFile, SerializeReadsBackExactly) {
  // These keys hold what JSON has to escape or could mistake for structure. The one with a NUL
  // inside is given its length of 3, because a plain literal would end at the NUL and store just
  // "a".
  const std::map<std::string, int> values = {
      {"", 0}, {"\"", 1}, {"\\", -2}, {"\x01\x1f", 3}, {std::string("a\0b", 3), 4},
      {"\xe2\x82\xac", INT_MIN}, {"max", INT_MAX}, {"}{\":,", 5}};
  std::map<std::string, int> back;
  std::string error;
  ASSERT_TRUE(PrefsFile::Parse(PrefsFile::Serialize(values), back, error)) << error;
  EXPECT_EQ(back, values);
}

TEST(PrefsFile, SerializedFormIsASortedObject) {
  EXPECT_EQ(PrefsFile::Serialize({{"b", 2}, {"a", -1}}), "{\n  \"a\": -1,\n  \"b\": 2\n}\n");
  EXPECT_EQ(PrefsFile::Serialize({}), "{}\n");
}

TEST(PrefsFile, AcceptsAnyWhitespaceAndTheRangeLimits) {
  std::map<std::string, int> out;
  std::string error;
  ASSERT_TRUE(PrefsFile::Parse(" {\"lo\":-2147483648,\r\n\"hi\" : 2147483647}\n", out, error)) << error;
  EXPECT_EQ(out, (std::map<std::string, int>{{"lo", INT_MIN}, {"hi", INT_MAX}}));
  // Parsing into the map that still holds "lo" and "hi" shows that a successful Parse replaces the
  // old entries instead of adding to them.
  ASSERT_TRUE(PrefsFile::Parse("{}", out, error)) << error;
  EXPECT_TRUE(out.empty());
}

TEST(PrefsFile, RejectionLeavesNothingBehind) {
  // Starts filled so that the check below covers both the old entry and "a", which stands before
  // the bad number in the text.
  std::map<std::string, int> out = {{"stale", 1}};
  std::string error;
  EXPECT_FALSE(PrefsFile::Parse("{\"a\": 1, \"b\": 1.5}", out, error));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(error, "key \"b\": the number 1.5 is not an integer");
}

TEST(PrefsFile, StorableKeysAreValidUtf8) {
  EXPECT_TRUE(PrefsFile::IsStorableKey("plain"));
  EXPECT_TRUE(PrefsFile::IsStorableKey("\xc3\xa9"));
  // 0xC3 opens a two-byte sequence and is cut short here; 0xFF occurs nowhere in UTF-8.
  EXPECT_FALSE(PrefsFile::IsStorableKey("\xc3"));
  EXPECT_FALSE(PrefsFile::IsStorableKey("\xff"));
}
