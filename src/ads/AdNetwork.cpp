/*
 * Maps ad networks to their names and back through one table. A network added to the enum needs
 * its row here, or it is written as a number and its name is not recognised.
 */
#include "ads/AdNetwork.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<AdNetwork, const char*>, 7> kNetworkNames{{
    {AdNetwork::EMPTY, "EMPTY"},
    {AdNetwork::ADMOBINTERSTITIAL, "ADMOBINTERSTITIAL"},
    {AdNetwork::UNITYADS, "UNITYADS"},
    {AdNetwork::FACEBOOKINTERSTITIAL, "FACEBOOKINTERSTITIAL"},
    {AdNetwork::ADMOBREWARDEDVIDEO, "ADMOBREWARDEDVIDEO"},
    {AdNetwork::UNITYADSREWARDEDVIDEO, "UNITYADSREWARDEDVIDEO"},
    {AdNetwork::FACEBOOKREWARDEDVIDEO, "FACEBOOKREWARDEDVIDEO"},
}};
}  // namespace

namespace AdNetworks {

std::string NameOf(AdNetwork n) {
  for (const auto& [value, name] : kNetworkNames)
    if (value == n) return name;
  // A value with no row comes out as its number: 1 gives "1".
  return std::to_string(static_cast<int32_t>(n));
}

// The match is exact, case included: "unityads" gives nullopt.
std::optional<AdNetwork> FromName(const std::string& name) {
  for (const auto& [value, n] : kNetworkNames)
    if (name == n) return value;
  return std::nullopt;
}

std::string AllNames() {
  std::string out;
  for (const auto& [value, name] : kNetworkNames) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

}  // namespace AdNetworks
