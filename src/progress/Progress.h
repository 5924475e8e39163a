#pragma once
// Small readers and writers of the stored progress and settings. Every read
// goes to the preference store again: the level index is handed from screen
// to screen through the store, so nothing here keeps a copy.
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

namespace Progress {
inline constexpr int kLevelCount = 25;  // level indices 0 to 24

// "Level" exactly as stored (0 when absent).
int StoredLevel();
bool IsLevelIndex(int index);
// The level whose content the gameplay scene shows: the stored index, or 0
// when the store holds something outside 0 to 24 (a hand-edited or damaged
// store). Silent; the level setup reports the bad value once.
int PlayedLevel();
// What the level setup's content error says of a bad stored level index.
std::string BadLevelText(int stored);

// n + 1 as the store's 32-bit integers count: past the largest value it
// wraps around instead of being undefined (a damaged store may hold anything).
int OneMore(int n);

// "ULockLevel": the highest level the grid lets the player choose.
int UnlockedLevel();
// Completing level `completed` unlocks the next one when it was the newest:
// "ULockLevel" goes up by exactly one; replays of earlier levels change nothing.
void UnlockAfter(int completed);

// The settings: on only when stored as exactly 1.
bool MusicOn();
bool SoundOn();

// The route switch: shown unless stored as 0 (a first run shows it).
bool RouteShown();
void SetRouteShown(bool shown);

// "Inter": the information text the information panel is showing.
int InterIndex();

// Stars for the seconds left at completion: 1 up to 5 s, 2 up to 20 s, else 3.
int StarsFor(int secondsLeft);
// The best stars of a level, 0 to 3 (a damaged value reads as the nearest of those).
int BestStars(int level);
// Keeps `stars` as the level's best when it beats what is stored.
void RecordStars(int level, int stars);

// What each key may hold, for the store to mend a damaged or hand-edited
// value when it is opened: "ULockLevel" is clamped to 0 to 25 (999 unlocks
// every level, no more); "Level", "Music", "Sound" and "Inter" go back to 0,
// which each reads as already (level 1, off, the first text); each level's
// best stars are clamped to 0 to 3; a damaged "Route" goes back to 1 (shown).
std::vector<PrefsRule> StoreRules();
}  // namespace Progress
