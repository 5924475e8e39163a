// The stored progress and settings, read afresh from the store every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"
#include "support/TestWorld.h"

namespace {

// Pins the stored progress by writing raw values through PlayerPrefs and reading them back through
// Progress, or the other way round, so both the key names and the range rules are held. The store
// is closed on both sides of each fixture case, because cases such as the absent keys count on
// finding nothing left from an earlier one. The log that TestWorld keeps in memory lets a case
// check that a read reports no error. The last test stands outside the fixture and touches no
// store: it asks the rule list alone how it would mend a value.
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
  // Adds each comparison as 0 or 1, so other log levels do not count. Clearing the log first
  // limits the count to what follows.
  int ErrorLines() const {
    int n = 0;
    for (const auto& l : log->lines) n += l.level == LogLevel::Error;
    return n;
  }
};

// The literal names are deliberate, since a renamed constant value would lose what players have
// stored. Five different numbers also expose a mix-up: with Music and Sound swapped, kMusic would
// read 4 instead of 3.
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
  // Checked after the getters have run, so one that wrote its default into the store would be
  // caught here.
  EXPECT_FALSE(PlayerPrefs::HasKey("Level")) << "reading creates nothing";
}

TEST_F(ProgressTest, SettingsAreOnOnlyWhenStoredAsOne) {
  // A plain non-zero test would pass for 0 but wrongly turn the setting on for -1, 2 and 100.
  for (int v : {-1, 0, 2, 100}) {
    PlayerPrefs::SetInt("Music", v);
    PlayerPrefs::SetInt("Sound", v);
    EXPECT_FALSE(Progress::MusicOn()) << v;
    EXPECT_FALSE(Progress::SoundOn()) << v;
  }
  PlayerPrefs::SetInt("Music", 1);
  EXPECT_TRUE(Progress::MusicOn());
  // Sound still holds 100 from the last round of the loop, so this also shows that Music does not
  // switch it on.
  EXPECT_FALSE(Progress::SoundOn());
  PlayerPrefs::SetInt("Sound", 1);
  EXPECT_TRUE(Progress::SoundOn());
}

// The route on the floor is an assist a newcomer should see: shown in a store
// that has never held the switch, hidden only by a stored 0.
TEST_F(ProgressTest, TheRouteShowsUntilTheSettingsSwitchItOff) {
  EXPECT_TRUE(Progress::RouteShown());
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::kRoute)) << "reading the switch stores nothing";
  Progress::SetRouteShown(false);
  EXPECT_FALSE(Progress::RouteShown());
  EXPECT_EQ(PlayerPrefs::GetInt("Route"), 0);
  Progress::SetRouteShown(true);
  EXPECT_TRUE(Progress::RouteShown());
  // An absent key would read as 0 here, so the 1 proves that switching on stores a value and does
  // not just delete the key.
  EXPECT_EQ(PlayerPrefs::GetInt("Route"), 1);
}

// Both 4 and 17 are valid levels, so a value cached at the first read would show up as a stale 4.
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
  // Valid indices run from 0 to 24. The rows stand on both edges and just past them, and the int
  // limits catch a range check that overflows.
  const Case cases[] = {{0, 0}, {24, 24}, {25, 0}, {-1, 0}, {1000, 0}, {INT_MIN, 0}, {INT_MAX, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    log->Clear();
    PlayerPrefs::SetInt("Level", c.stored);
    // Comparing the two columns gives the expected validity: 24 plays as 24 and is valid, 25 plays
    // as 0 and is not. This works because no bad row stores 0.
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
  // Completing level 3 with 3 unlocked gives 4, but completing 9 with 3 unlocked also gives 4, not
  // 10. Replaying 2 or 4 with 5 unlocked changes nothing. After the last level, 24, the value goes
  // to 25, one past the last index.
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
  // Signed overflow is undefined in C++, so a plain n + 1 could not be relied on for this value.
  EXPECT_EQ(Progress::OneMore(INT_MAX), INT_MIN);
}

// The best stars of a level stay the best: a worse run keeps them, a better
// one raises them, each level under its own key; damaged values read as 0 to 3.
TEST_F(ProgressTest, EachLevelKeepsItsBestStars) {
  EXPECT_EQ(Progress::BestStars(3), 0) << "a store from before stars were kept";
  struct Run {
    int level;
    int stars;
    int bestAfter;
  };
  // The order matters, because the runs share one store: level 3 goes 2, stays 2 after a worse
  // run, rises to 3 and stays there. Levels 0 and 24 are the ends of the range.
  const Run runs[] = {{3, 2, 2}, {3, 1, 2}, {3, 3, 3}, {3, 2, 3}, {24, 1, 1}, {0, 3, 3}};
  for (const Run& r : runs) {
    Progress::RecordStars(r.level, r.stars);
    EXPECT_EQ(Progress::BestStars(r.level), r.bestAfter) << r.level << " after " << r.stars;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Stars3"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Stars24"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Stars4"));
  // Written straight to the store, past RecordStars, to show that the reader itself limits the
  // value: 9 reads as 3 and -4 as 0.
  PlayerPrefs::SetInt("Stars7", 9);
  PlayerPrefs::SetInt("Stars8", -4);
  EXPECT_EQ(Progress::BestStars(7), 3);
  EXPECT_EQ(Progress::BestStars(8), 0);
}

TEST_F(ProgressTest, StarsFollowTheSecondsLeft) {
  // The pairs sit on both sides of each step: 5 to 6 seconds gains the second star, 20 to 21 the
  // third. Even 0 seconds left earns one.
  const std::pair<int, int> cases[] = {{0, 1}, {5, 1}, {6, 2}, {20, 2}, {21, 3}, {200, 3}};
  for (auto [seconds, stars] : cases) EXPECT_EQ(Progress::StarsFor(seconds), stars) << seconds;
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
  // Mending is not always clamping: ULockLevel 999 drops to its top value 25, but Level 25 falls
  // back to 0, not 24. Inter accepts 7 and 10 yet turns 9 into 0, and any bad Route becomes 1,
  // which shows the route.
  const Case cases[] = {
      {"ULockLevel", 999, 25}, {"ULockLevel", -3, 0}, {"ULockLevel", 25, 25}, {"Level", 25, 0}, {"Level", -1, 0},
      {"Level", 24, 24},       {"Music", 5, 0},       {"Sound", -1, 0},       {"Sound", 1, 1}, {"Inter", 10, 10},
      {"Inter", 9, 0},         {"Inter", 7, 7},          {"Stars0", 9, 3},       {"Stars24", -2, 0},
      {"Stars12", 2, 2},       {"Route", 7, 1},        {"Route", -1, 1},       {"Route", 0, 0},
  };
  const auto rules = Progress::StoreRules();
  for (const Case& c : cases) {
    auto rule = std::find_if(rules.begin(), rules.end(), [&](const PrefsRule& r) { return r.key == c.key; });
    // Must stop the test here, as the next line dereferences the iterator.
    ASSERT_NE(rule, rules.end()) << c.key;
    // Mended is asked only about values that Allows refuses, so an allowed value is expected back
    // unchanged.
    EXPECT_EQ(rule->Allows(c.stored) ? c.stored : rule->Mended(c.stored), c.mended) << c.key << " " << c.stored;
  }
  // The six are Level, ULockLevel, Music, Sound, Inter and Route.
  EXPECT_EQ(rules.size(), 6u + Progress::kLevelCount) << "one rule per key of PrefKeys.h, and one per level's stars";
}
}  // namespace
