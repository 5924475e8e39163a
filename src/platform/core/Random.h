#pragma once
// The game's seedable random source.
#include <cstdint>

class Random {
 public:
  static void InitState(uint64_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // in [0, 1]
};
