#pragma once
// How the ad manager's configuration reads from a scene file:
//   networks   "UNITYADS" or their number (2)
//   positions  "Bottom", "TopLeft" ... or their number
//   sequences  { "adSequence": [networks], "failOver": network, "skipFirst": bool }
// An unknown network name is kept as AdNetworks::kUnknownName for the
// content check to point at.
#include <nlohmann/json.hpp>

#include "ads/AdNetwork.h"
#include "ads/AdSequence.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/FieldTraits.h"

namespace AdPositions {
const char* NameOf(AdPosition p);
std::optional<AdPosition> FromName(const std::string& name);
}  // namespace AdPositions

template <>
struct FieldTraits<AdNetwork> {
  static std::string TypeName() { return "ad network"; }
  static void Read(AdNetwork& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const AdNetwork& n);
  static GameObject* Target(const AdNetwork&, std::optional<int>) { return nullptr; }
};

template <>
struct FieldTraits<AdPosition> {
  static std::string TypeName() { return "banner position"; }
  static void Read(AdPosition& out, const nlohmann::json& v, FieldResolver&, const std::string&);
  static nlohmann::json Write(const AdPosition& p) { return AdPositions::NameOf(p); }
  static GameObject* Target(const AdPosition&, std::optional<int>) { return nullptr; }
};

template <>
struct FieldTraits<AdSequence> {
  static std::string TypeName() { return "ad sequence"; }
  static void Read(AdSequence& out, const nlohmann::json& v, FieldResolver& r, const std::string& name);
  static nlohmann::json Write(const AdSequence& s);
  static GameObject* Target(const AdSequence&, std::optional<int>) { return nullptr; }
};
