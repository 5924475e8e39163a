#include "guidance/footIndicator.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "levels/LevelTable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "progress/Progress.h"

bool footIndicator::FootOutBool = false;

void RegisterFootIndicator() {
  ClassRegistry::Register<footIndicator>("footIndicator", [](ClassBuilder<footIndicator>& c) {
    c.Field("footInArray", &footIndicator::footInArray).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("footOutArray", &footIndicator::footOutArray).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("foot3", &footIndicator::foot3).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("foot4", &footIndicator::foot4).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("foot5", &footIndicator::foot5).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("foot6", &footIndicator::foot6).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Field("foot7", &footIndicator::foot7).Optional("a stage left out shows none of its trail; the arrow still leads the way");
    c.Static("FootOutBool", &footIndicator::FootOutBool);
  });
}

namespace {

// One stage of a level's trail: it waits for the flag to have `whenFlag`,
// then hides trails 1 to hideThrough, shows trail `show` and moves on to `after`.
struct Stage {
  bool whenFlag;
  int show;
  int hideThrough;
  int after;
};

// Each change of the flag brings the next of seven trails.
constexpr std::array<Stage, 6> kSevenTrails{{
    {true, 2, 1, 1},
    {false, 3, 2, 2},
    {true, 4, 3, 3},
    {false, 5, 4, 4},
    {true, 6, 5, 5},
    {false, 7, 6, 6},
}};
// Six trails; the last stage stays put.
constexpr std::array<Stage, 5> kSixTrails{{
    {true, 2, 1, 1},
    {false, 3, 2, 2},
    {true, 4, 3, 3},
    {false, 5, 4, 4},
    {true, 6, 5, 4},
}};
// Three trails.
constexpr std::array<Stage, 2> kThreeTrails{{
    {true, 2, 1, 1},
    {false, 3, 2, 2},
}};
// The first trail waits for the chain's first signal.
constexpr std::array<Stage, 2> kLateFirstTrail{{
    {true, 1, 0, 1},
    {false, 2, 1, 1},
}};

Trail TrailOf(int level) {
  const LevelRow* row = LevelTable::Find(level);
  return row ? row->trail : Trail::None;
}

std::optional<std::span<const Stage>> StagesOf(int level) {
  switch (TrailOf(level)) {
    case Trail::SevenTrails: return kSevenTrails;
    case Trail::SixTrails: return kSixTrails;
    case Trail::ThreeTrails: return kThreeTrails;
    case Trail::FirstAtSignal: return kLateFirstTrail;
    case Trail::SwapAtSignal:
    case Trail::None: break;
  }
  return std::nullopt;
}

bool SwitchesOnce(int level) { return TrailOf(level) == Trail::SwapAtSignal; }

// The order in which one step works through the trails.
constexpr std::array<int, 7> kTrailOrder{2, 1, 3, 4, 5, 6, 7};
}  // namespace

Array<Ref<GameObject>>& footIndicator::Trail(int n) {
  switch (n) {
    case 1: return footInArray;
    case 2: return footOutArray;
    case 3: return foot3;
    case 4: return foot4;
    case 5: return foot5;
    case 6: return foot6;
    default: return foot7;
  }
}

void footIndicator::SetAll(Array<Ref<GameObject>>& trail, bool active) {
  for (int i = 0; i < trail.Length(); ++i) trail[i]->SetActive(active);
}

void footIndicator::ShowAndHide(int show, int hideThrough) {
  for (int n : kTrailOrder) {
    if (n == show)
      SetAll(Trail(n), true);
    else if (n <= hideThrough)
      SetAll(Trail(n), false);
  }
}

void footIndicator::OnEnable() {
  const int level = Progress::PlayedLevel();
  if (SwitchesOnce(level)) {
    FootOutBool = false;
    SetAll(footInArray, true);
  } else if (TrailOf(level) == Trail::FirstAtSignal) {
    next = 0;
    FootOutBool = false;
  } else if (StagesOf(level)) {
    next = 0;
    SetAll(footInArray, true);
    // A flag left over from an earlier level or activation must not advance a fresh trail.
    FootOutBool = false;
  }
}

void footIndicator::Update() {
  const int level = Progress::PlayedLevel();
  if (SwitchesOnce(level)) {
    SwitchOnce();
    return;
  }
  const auto stages = StagesOf(level);
  if (!stages || next < 0 || next >= static_cast<int>(stages->size())) return;
  const Stage& s = (*stages)[static_cast<size_t>(next)];
  if (FootOutBool != s.whenFlag) return;
  ShowAndHide(s.show, s.hideThrough);
  next = s.after;
}

// Every signal swaps the first trail for the second and is used up.
void footIndicator::SwitchOnce() {
  if (!FootOutBool) return;
  ShowAndHide(2, 1);
  Debug::Log("Yes FootOut Enabled");
  FootOutBool = false;
}
