#pragma once
// The ad networks a sequence can name. Designers store these numbers (or the
// names) in the ad manager's configuration, so the numbers never change;
// 1 and 6 have no name.
#include <cstdint>
#include <optional>
#include <string>

enum class AdNetwork : int32_t {
  EMPTY = -1,
  ADMOBINTERSTITIAL = 0,
  UNITYADS = 2,
  FACEBOOKINTERSTITIAL = 3,
  ADMOBREWARDEDVIDEO = 4,
  UNITYADSREWARDEDVIDEO = 5,
  FACEBOOKREWARDEDVIDEO = 7,
};

namespace AdNetworks {
// The enumerator's name, or the bare number for a value without one.
std::string NameOf(AdNetwork n);
std::optional<AdNetwork> FromName(const std::string& name);
// Every name, for messages: "EMPTY, ADMOBINTERSTITIAL, ...".
std::string AllNames();
// What a configuration holds for a name no network has (the content check
// reports it; at run time its turn counts as shown, like any unnamed value).
inline constexpr AdNetwork kUnknownName = static_cast<AdNetwork>(INT32_MIN);
}  // namespace AdNetworks
