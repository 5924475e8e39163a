/*
 * All draws advance one shared 64-bit state, so the same seed and the same order of calls give the
 * same numbers.
 */
#include "platform/core/Random.h"

namespace {
// splitmix64: small, fast and the same on every platform.
uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) { state = seed; }

int Random::Range(int lo, int hi) {
  // An empty range returns without drawing, so it does not shift the sequence.
  if (hi <= lo) return lo;
  // Widening first keeps the span from overflowing when lo is very negative and hi very large.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

// Keeps the top 24 bits, as many as a float holds exactly; the largest result is
// 16777215/16777216.
float Random::value() { return static_cast<float>((Next() >> 40) / double(1ull << 24)); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }
