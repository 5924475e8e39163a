#pragma once
// The standard banner sizes of the main ad network (dp).
#include <cstdint>

enum class BannerSize : int32_t {
  Banner = 0,           // 320 x 50
  MediumRectangle = 1,  // 300 x 250
  IABBanner = 2,        // 468 x 60
  Leaderboard = 3,      // 728 x 90
  SmartBanner = 4,      // the full screen width, height chosen by the network
};

inline bool IsBannerSize(BannerSize s) {
  return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) <= 4;
}
