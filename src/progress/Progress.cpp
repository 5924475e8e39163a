#include "progress/Progress.h"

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

int OneMore(int n) { return static_cast<int>(static_cast<unsigned>(n) + 1u); }

int UnlockedLevel() { return PlayerPrefs::GetInt(PrefKeys::kULockLevel); }

void UnlockAfter(int completed) {
  if (completed >= UnlockedLevel())
    // Read again for the raise: one step up, never straight to completed + 1.
    PlayerPrefs::SetInt(PrefKeys::kULockLevel, OneMore(UnlockedLevel()));
}

bool MusicOn() { return PlayerPrefs::GetInt(PrefKeys::kMusic) == 1; }
bool SoundOn() { return PlayerPrefs::GetInt(PrefKeys::kSound) == 1; }

int InterIndex() { return PlayerPrefs::GetInt(PrefKeys::kInter); }

std::vector<PrefsRule> StoreRules() {
  using Mend = PrefsRule::Mend;
  return {
      {PrefKeys::kLevel, 0, kLevelCount - 1, {}, Mend::Reset, 0},
      {PrefKeys::kULockLevel, 0, kLevelCount, {}, Mend::Clamp, 0},
      {PrefKeys::kMusic, 0, 1, {}, Mend::Reset, 0},
      {PrefKeys::kSound, 0, 1, {}, Mend::Reset, 0},
      {PrefKeys::kInter, 0, 7, {10}, Mend::Reset, 0},
  };
}

}  // namespace Progress
