#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdlib.h>

#include "flow/FlowFixture.h"
#include "flow/Levelscript.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"

namespace {

// The grid as the scene lays it out: 25 buttons, each disabled with its lock showing.
class LevelscriptTest : public FlowTest {
 protected:
  void BuildGrid() {
    GameObject* grid = Make("Grid");
    for (int n = 0; n < 25; ++n) {
      GameObject* b = Make("Level" + std::to_string(n), grid);
      Button* button = b->AddComponent<Button>();
      button->enabled = false;
      auto* script = b->AddComponent<Levelscript>();
      script->levelNo = n;
      script->lockimage.Set(Make("Lock", b));
      buttons.push_back(button);
      locks.push_back(script->lockimage.get());
    }
    Live(grid);
    Frames(1);  // the buttons start
  }
  int OpenCount() const {
    int n = 0;
    for (const Button* b : buttons) n += b->enabled;
    return n;
  }

  std::vector<Button*> buttons;
  std::vector<GameObject*> locks;
};

class LevelscriptUnlockTest : public LevelscriptTest, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(LevelscriptUnlockTest, OpensExactlyTheReachedLevels) {
  const std::optional<int> stored = GetParam();
  if (stored) PlayerPrefs::SetInt("ULockLevel", *stored);
  BuildGrid();
  const int reached = stored.value_or(0);
  for (int n = 0; n < 25; ++n) {
    const bool open = n <= reached;
    EXPECT_EQ(buttons[n]->enabled, open) << "level " << n;
    EXPECT_EQ(locks[n]->activeSelf(), !open) << "level " << n;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), reached);
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelscriptUnlockTest,
                         ::testing::Values(std::nullopt, 0, 1, 6, 24, 25, -1),
                         [](const ::testing::TestParamInfo<std::optional<int>>& i) {
                           if (!i.param) return std::string("FirstRun");
                           return *i.param < 0 ? std::string("Negative") : "Reached" + std::to_string(*i.param);
                         });

TEST_F(LevelscriptTest, ALockedButtonCannotBePressed) {
  PlayerPrefs::SetInt("ULockLevel", 2);
  BuildGrid();
  EXPECT_TRUE(buttons[2]->pressable());
  EXPECT_FALSE(buttons[3]->pressable());
}

TEST_F(LevelscriptTest, TheLockStateIsDecidedOnceWhenTheGridOpens) {
  BuildGrid();
  PlayerPrefs::SetInt("ULockLevel", 10);
  Frames(3);
  EXPECT_EQ(OpenCount(), 1);
}

TEST_F(LevelscriptTest, AButtonWithoutItsButtonComponentIsOneErrorLine) {
  PlayerPrefs::SetInt("ULockLevel", 25);
  GameObject* b = Make("Broken");
  auto* script = b->AddComponent<Levelscript>();
  GameObject* lock = Make("Lock", b);
  script->lockimage.Set(lock);
  Live(b);
  Frames(2);
  EXPECT_EQ(static_cast<int>(log->lines.size()), 1);
  EXPECT_TRUE(LoggedContaining("Button"));
}

// The first creation of the unlock record is flushed: every change is
// already written at once, so the flush shows only when that write failed,
// as a second attempt straight after it.
TEST_F(LevelscriptTest, TheFirstUnlockRecordIsFlushedAfterAFailedWrite) {
  std::string dir = (std::filesystem::temp_directory_path() / "bh-flow-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  PlayerPrefs::Open(dir);
  std::filesystem::remove_all(dir);  // the store's folder is gone: writes fail
  BuildGrid();
  int attempts = 0;
  for (const LogLine& l : log->lines)
    attempts += l.text.rfind("PlayerPrefs: could not save " + dir + "/prefs.json", 0) == 0 ? 1 : 0;
  EXPECT_EQ(attempts, 2) << "the write of \"ULockLevel\" and the flush after it";
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 0);
  EXPECT_TRUE(buttons[0]->enabled) << "level 0 opens all the same";

  // Once a record exists, opening the grid again writes nothing.
  std::filesystem::create_directories(dir);
  PlayerPrefs::Save();
  log->Clear();
  Runtime::Get().Reset();
  buttons.clear();
  locks.clear();
  BuildGrid();
  EXPECT_TRUE(log->lines.empty());
  PlayerPrefs::Close();
  PlayerPrefs::Open(dir);
  EXPECT_EQ(PlayerPrefs::GetInt("ULockLevel"), 0) << "the record survives a restart";
  PlayerPrefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// A tap on a locked button's lock: it shakes sideways and comes back to the
// exact place it stood; a second tap while it shakes does not add a shake.
TEST_F(LevelscriptTest, ALockedButtonShakesAndComesBack) {
  PlayerPrefs::SetInt("ULockLevel", 2);
  GameObject* b = Make("Level5");
  auto* rect = b->AddComponent<UIRect>();
  rect->anchoredPosition = {256, 142};
  b->AddComponent<Button>()->enabled = false;
  auto* script = b->AddComponent<Levelscript>();
  script->levelNo = 5;
  script->lockimage.Set(Make("Lock", b));
  Live(b);
  Frames(1);
  script->LockedTap();
  float widest = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(rect->anchoredPosition.x - 256));
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 142);
    if (i == 3) script->LockedTap();
  }
  EXPECT_GT(widest, 5.0f) << "the shake shows";
  Frames(30);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 256);
  EXPECT_FALSE(b->GetComponent<Button>()->enabled) << "still locked";
}

TEST_F(LevelscriptTest, TheBestStarsShowOnEveryButtonOpenOrLocked) {
  PlayerPrefs::SetInt("ULockLevel", 1);
  PlayerPrefs::SetInt("Stars0", 2);
  PlayerPrefs::SetInt("Stars1", 3);
  PlayerPrefs::SetInt("Stars2", 7);  // damaged: as many as there are
  std::vector<std::vector<GameObject*>> earned;
  GameObject* grid = Make("Grid");
  for (int n = 0; n < 4; ++n) {
    GameObject* b = Make("Level" + std::to_string(n), grid);
    b->AddComponent<Button>()->enabled = false;
    auto* script = b->AddComponent<Levelscript>();
    script->levelNo = n;
    script->lockimage.Set(Make("Lock", b));
    earned.emplace_back();
    for (int k = 0; k < 3; ++k) {
      GameObject* star = Make("Earned" + std::to_string(k), b);
      star->SetActive(false);
      script->stars.Add(star);
      earned.back().push_back(star);
    }
  }
  Live(grid);
  Frames(1);
  const int shown[] = {2, 3, 3, 0};
  for (int n = 0; n < 4; ++n)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(earned[n][k]->activeSelf(), k < shown[n]) << "level " << n << " star " << k;
}

}  // namespace
