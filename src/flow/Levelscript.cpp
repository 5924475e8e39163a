/*
 * Opens a level button and shows its best stars when the grid starts, and shakes it when its lock
 * is tapped. The stored highest open level decides: with 2 stored, buttons 0, 1 and 2 unlock.
 * Stars are shown before that test, so they do not depend on it.
 */
#include "flow/Levelscript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "progress/PrefKeys.h"
#include "progress/Progress.h"

void RegisterLevelscript() {
  ClassRegistry::Register<Levelscript>("Levelscript", [](ClassBuilder<Levelscript>& c) {
    c.Field("lockimage", &Levelscript::lockimage).Required();
    c.Field("levelNo", &Levelscript::levelNo);
    c.Field("stars", &Levelscript::stars).Optional("a level button without stars shows no row of best stars");
    c.Method("LockedTap", &Levelscript::LockedTap);
  });
}

namespace {
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakePixels = 14;  // reference pixels either side
constexpr float kShakeTurns = 4;    // back and forth this many times
}  // namespace

bool Levelscript::unlocked() const { return PlayerPrefs::GetInt(PrefKeys::kULockLevel) >= levelNo; }

void Levelscript::Start() {
  // A fresh player has level 0 open; the first button to start records that.
  if (!PlayerPrefs::HasKey(PrefKeys::kULockLevel)) {
    PlayerPrefs::SetInt(PrefKeys::kULockLevel, 0);
    PlayerPrefs::Save();
  }
  // The smaller count bounds the loop, so a button with fewer images than earned stars, or with
  // none, is never indexed past its end.
  for (int i = 0; i < std::min(Progress::BestStars(levelNo), stars.Length()); ++i) stars[i]->SetActive(true);
  if (!unlocked()) return;  // the scene's locked look stays
  Button* button = GetComponent<Button>();
  if (!button) throw ContentError("Button", "the level button's object carries no button");
  button->enabled = true;
  lockimage->SetActive(false);
}

void Levelscript::LockedTap() {
  // A second shake would also take a shifted position as home and leave the button there.
  if (shaking) return;  // a second tap while it shakes changes nothing
  StartCoroutine(Shake());
}

Routine Levelscript::Shake() {
  UIRect* rect = GetComponent<UIRect>();
  if (!rect) throw ContentError("UIRect", "the level button's object has no UIRect to shake");
  shaking = true;
  const Vector2 home = rect->anchoredPosition;
  // Unscaled time lets the shake run its course even when the game's time scale is 0.
  for (float t = 0; t < kShakeSeconds; t += Time::unscaledDeltaTime) {
    const float fade = 1 - t / kShakeSeconds;
    const float turn = t / kShakeSeconds * kShakeTurns * 2 * std::numbers::pi_v<float>;
    // The swing fades as it goes: at t = 0.025 the turn is a quarter circle and fade 0.9375, so
    // the button stands 13.125 pixels to the right.
    rect->anchoredPosition = {home.x + kShakePixels * fade * std::sin(turn), home.y};
    co_await NextFrame{};
  }
  // The last step seldom lands exactly on home, so the position is put back outright.
  rect->anchoredPosition = home;
  shaking = false;
}
