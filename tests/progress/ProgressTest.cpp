// The stored progress and settings, read afresh from the store every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"
#include "support/TestWorld.h"

namespace {

class ProgressTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerPrefs::Close();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    TestWorld::TearDown();
  }
  int ErrorLines() const {
    int n = 0;
    for (const auto& l : log->lines) n += l.level == LogLevel::Error;
    return n;
  }
};

TEST_F(ProgressTest, TheKeysAreTheStoresNames) {
  PlayerPrefs::SetInt("Level", 1);
  PlayerPrefs::SetInt("ULockLevel", 2);
  PlayerPrefs::SetInt("Music", 3);
  PlayerPrefs::SetInt("Sound", 4);
  PlayerPrefs::SetInt("Inter", 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kLevel), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kULockLevel), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kMusic), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kSound), 4);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kInter), 5);
}

TEST_F(ProgressTest, AbsentKeysReadAsZeroAndSettingsAsOff) {
  EXPECT_EQ(Progress::StoredLevel(), 0);
  EXPECT_EQ(Progress::PlayedLevel(), 0);
  EXPECT_EQ(Progress::UnlockedLevel(), 0);
  EXPECT_EQ(Progress::InterIndex(), 0);
  EXPECT_FALSE(Progress::MusicOn());
  EXPECT_FALSE(Progress::SoundOn());
  EXPECT_FALSE(PlayerPrefs::HasKey("Level")) << "reading creates nothing";
}

TEST_F(ProgressTest, SettingsAreOnOnlyWhenStoredAsOne) {
  for (int v : {-1, 0, 2, 100}) {
    PlayerPrefs::SetInt("Music", v);
    PlayerPrefs::SetInt("Sound", v);
    EXPECT_FALSE(Progress::MusicOn()) << v;
    EXPECT_FALSE(Progress::SoundOn()) << v;
  }
  PlayerPrefs::SetInt("Music", 1);
  EXPECT_TRUE(Progress::MusicOn());
  EXPECT_FALSE(Progress::SoundOn());
  PlayerPrefs::SetInt("Sound", 1);
  EXPECT_TRUE(Progress::SoundOn());
}

TEST_F(ProgressTest, TheLevelIndexIsReadAfreshEachTime) {
  PlayerPrefs::SetInt("Level", 4);
  EXPECT_EQ(Progress::PlayedLevel(), 4);
  PlayerPrefs::SetInt("Level", 17);
  EXPECT_EQ(Progress::PlayedLevel(), 17);
  PlayerPrefs::DeleteKey("Level");
  EXPECT_EQ(Progress::StoredLevel(), 0);
}

TEST_F(ProgressTest, ABadStoredLevelPlaysLevelZeroAndOnlyTheLevelSetupReportsIt) {
  struct Case {
    int stored, played;
  };
  const Case cases[] = {{0, 0}, {24, 24}, {25, 0}, {-1, 0}, {1000, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    log->Clear();
    PlayerPrefs::SetInt("Level", c.stored);
    EXPECT_EQ(Progress::IsLevelIndex(c.stored), c.stored == c.played);
    EXPECT_EQ(Progress::PlayedLevel(), c.played);
    EXPECT_EQ(ErrorLines(), 0) << "the reader writes nothing";
    EXPECT_NE(Progress::BadLevelText(c.stored).find(std::to_string(c.stored)), std::string::npos);
    EXPECT_EQ(Progress::StoredLevel(), c.stored) << "the store is left as it is";
  }
}

TEST_F(ProgressTest, UnlockingRaisesByExactlyOneFromTheNewestLevel) {
  struct Case {
    int unlocked, completed, after;
  };
  const Case cases[] = {{0, 0, 1}, {3, 3, 4}, {24, 24, 25}, {3, 9, 4}, {5, 2, 5}, {5, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.completed) + " with " + std::to_string(c.unlocked) + " unlocked");
    PlayerPrefs::SetInt("ULockLevel", c.unlocked);
    Progress::UnlockAfter(c.completed);
    EXPECT_EQ(Progress::UnlockedLevel(), c.after);
  }
}

TEST_F(ProgressTest, OneMoreWrapsLikeTheStoresIntegers) {
  EXPECT_EQ(Progress::OneMore(0), 1);
  EXPECT_EQ(Progress::OneMore(24), 25);
  EXPECT_EQ(Progress::OneMore(-1), 0);
  EXPECT_EQ(Progress::OneMore(INT_MAX), INT_MIN);
}

}  // namespace

namespace {
// The store's rules follow the keys' ranges: what a damaged or hand-edited
// store holds outside them is mended as the game reads it anyway.
TEST(ProgressRules, MendEachKeyToWhatTheGameReads) {
  struct Case {
    const char* key;
    int stored;
    int mended;
  };
  const Case cases[] = {
      {"ULockLevel", 999, 25}, {"ULockLevel", -3, 0}, {"ULockLevel", 25, 25}, {"Level", 25, 0}, {"Level", -1, 0},
      {"Level", 24, 24},       {"Music", 5, 0},       {"Sound", -1, 0},       {"Sound", 1, 1}, {"Inter", 10, 10},
      {"Inter", 9, 0},         {"Inter", 7, 7},
  };
  const auto rules = Progress::StoreRules();
  for (const Case& c : cases) {
    auto rule = std::find_if(rules.begin(), rules.end(), [&](const PrefsRule& r) { return r.key == c.key; });
    ASSERT_NE(rule, rules.end()) << c.key;
    EXPECT_EQ(rule->Allows(c.stored) ? c.stored : rule->Mended(c.stored), c.mended) << c.key << " " << c.stored;
  }
  EXPECT_EQ(rules.size(), 5u) << "one rule per key of PrefKeys.h";
}
}  // namespace
