/*
 * Reads and writes the player's level, unlocks, settings and stars in PlayerPrefs. PlayedLevel and
 * BestStars bring an out-of-range value into range as they read it, without writing it back.
 * StoreRules hands the ranges to the store as rules.
 */
#include "progress/Progress.h"

#include <algorithm>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace Progress {

int StoredLevel() { return PlayerPrefs::GetInt(PrefKeys::kLevel); }

bool IsLevelIndex(int index) { return index >= 0 && index < kLevelCount; }

int PlayedLevel() {
  const int stored = StoredLevel();
  return IsLevelIndex(stored) ? stored : 0;
}

std::string BadLevelText(int stored) {
  return "the stored level index " + std::to_string(stored) + " is outside 0 to " + std::to_string(kLevelCount - 1) +
         "; opening level 0";
}

// The addition is done unsigned because signed overflow is undefined: 2147483647 becomes
// -2147483648.
int OneMore(int n) { return static_cast<int>(static_cast<unsigned>(n) + 1u); }

int UnlockedLevel() { return PlayerPrefs::GetInt(PrefKeys::kULockLevel); }

// With 3 stored, completing 3 or 5 stores 4, and completing 2 writes nothing.
void UnlockAfter(int completed) {
  if (completed >= UnlockedLevel())
    // Read again for the raise: one step up, never straight to completed + 1.
    PlayerPrefs::SetInt(PrefKeys::kULockLevel, OneMore(UnlockedLevel()));
}

bool MusicOn() { return PlayerPrefs::GetInt(PrefKeys::kMusic) == 1; }
bool SoundOn() { return PlayerPrefs::GetInt(PrefKeys::kSound) == 1; }

// The key is looked for first because an absent one reads as 0, which would hide the route on a
// first run.
bool RouteShown() { return !PlayerPrefs::HasKey(PrefKeys::kRoute) || PlayerPrefs::GetInt(PrefKeys::kRoute) != 0; }
void SetRouteShown(bool shown) { PlayerPrefs::SetInt(PrefKeys::kRoute, shown ? 1 : 0); }

int InterIndex() { return PlayerPrefs::GetInt(PrefKeys::kInter); }

// 5 seconds earn 1 star, 6 and 20 earn 2, and 21 earns 3; zero or less still earns 1.
int StarsFor(int secondsLeft) { return secondsLeft <= 5 ? 1 : secondsLeft <= 20 ? 2 : 3; }

namespace {
std::string StarsKey(int level) { return PrefKeys::kStarsPrefix + std::to_string(level); }
}  // namespace

int BestStars(int level) { return std::clamp(PlayerPrefs::GetInt(StarsKey(level)), 0, 3); }

void RecordStars(int level, int stars) {
  // An equal result writes nothing.
  if (stars > BestStars(level)) PlayerPrefs::SetInt(StarsKey(level), stars);
}

std::vector<PrefsRule> StoreRules() {
  using Mend = PrefsRule::Mend;
  // The unlocked level may reach kLevelCount itself: completing level 24 with 24 stored raises it
  // to 25.
  std::vector<PrefsRule> rules = {
      {PrefKeys::kLevel, 0, kLevelCount - 1, {}, Mend::Reset, 0},
      {PrefKeys::kULockLevel, 0, kLevelCount, {}, Mend::Clamp, 0},
      {PrefKeys::kMusic, 0, 1, {}, Mend::Reset, 0},
      {PrefKeys::kSound, 0, 1, {}, Mend::Reset, 0},
      {PrefKeys::kInter, 0, 7, {10}, Mend::Reset, 0},
      {PrefKeys::kRoute, 0, 1, {}, Mend::Reset, 1},
  };
  // The best stars of each level, as BestStars reads them.
  for (int level = 0; level < kLevelCount; ++level) rules.push_back({StarsKey(level), 0, 3, {}, Mend::Clamp, 0});
  return rules;
}

}  // namespace Progress
