// The mix on paper: how loud each sound is as the game plays it (its clip
// at the volume of the source that plays it), against one loudness target.
// Music sits clearly below the effects; no effect stands out above the rest,
// and the soft ones (typing, cooking, steps) stay soft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "support/GameAssets.h"

namespace {
// Loudness: the level of the loudest tenth of a second, in dB below full scale.
double Loudness(const AudioClip& clip, double volume) {
  const size_t window = std::min<size_t>(clip.samples().size(), AudioClip::kFrequency / 10);
  double best = 0, sum = 0;
  for (size_t i = 0; i < clip.samples().size(); ++i) {
    sum += static_cast<double>(clip.samples()[i]) * clip.samples()[i];
    if (i >= window) sum -= static_cast<double>(clip.samples()[i - window]) * clip.samples()[i - window];
    if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
  }
  return 20 * std::log10(std::max(std::sqrt(best) * volume, 1e-9));
}

struct Played {
  const char* clip;
  double volume;  // of the source that plays it, times the play's own scale
};

// The effects' target and how far one may lie from it.
constexpr double kEffectTarget = -18;
constexpr double kEffectSpread = 3;
// Music at least this far below the target; soft sounds at least this far below too.
constexpr double kMusicBelow = 6;
constexpr double kSoftBelow = 6;

TEST(Mix, MusicSitsBelowTheEffectsAndNoEffectStandsOut) {
  ASSERT_EQ(LoadGameAssets(), std::vector<std::string>{});
  const Played music[] = {{"menu.music", 0.22}, {"levels.music", 0.2}, {"gp.music", 0.3}};
  const Played effects[] = {{"ui.click", 1},    {"gp.complete", 1}, {"gp.fail", 1},
                            {"gp.tick", 1},     {"gp.tick.last", 1}, {"gp.pick", 0.8}};
  const Played soft[] = {{"gp.type", 0.6},         {"gp.cook", 0.8},         {"step.wood.a", 0.9},
                         {"step.tiles.a", 0.9},    {"step.carpet.a", 0.9},   {"step.grass.a", 0.9},
                         {"house.door.slide.a", 1}, {"house.drop.a", 1}};
  auto level = [](const Played& p) {
    const AudioClip* c = Assets::Find<AudioClip>(p.clip);
    EXPECT_NE(c, nullptr) << p.clip;
    const double db = c ? Loudness(*c, p.volume) : 0;
    std::printf("%-20s %6.1f dBFS\n", p.clip, db);
    return db;
  };
  for (const Played& p : effects) {
    const double db = level(p);
    EXPECT_NEAR(db, kEffectTarget, kEffectSpread) << p.clip;
  }
  for (const Played& p : music) EXPECT_LE(level(p), kEffectTarget - kMusicBelow) << p.clip;
  for (const Played& p : soft) EXPECT_LE(level(p), kEffectTarget - kSoftBelow) << p.clip;
  Assets::Clear();
}
}  // namespace
