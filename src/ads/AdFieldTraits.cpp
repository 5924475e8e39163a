/*
 * Converts networks, banner positions and ad sequences between scene JSON and their C++ values.
 * The sequence reader hands each member to the reader of that type and puts the key in front of
 * errors. Networks are read leniently, leaving odd values to the content check, while a bad
 * position is refused at once.
 */
#include "ads/AdFieldTraits.h"

#include "platform/core/JsonInteger.h"

#include <array>
#include <utility>

namespace {
// A new position needs an entry here, and a change to the bound and the error text in the position
// reader.
constexpr std::array<std::pair<AdPosition, const char*>, 7> kPositions{{
    {AdPosition::Top, "Top"},
    {AdPosition::Bottom, "Bottom"},
    {AdPosition::TopLeft, "TopLeft"},
    {AdPosition::TopRight, "TopRight"},
    {AdPosition::BottomLeft, "BottomLeft"},
    {AdPosition::BottomRight, "BottomRight"},
    {AdPosition::Center, "Center"},
}};
}  // namespace

const char* AdPositions::NameOf(AdPosition p) {
  for (const auto& [value, name] : kPositions)
    if (value == p) return name;
  // A value outside the table is written as a name the reader accepts.
  return "Bottom";
}

// The match is exact: "bottom" finds nothing.
std::optional<AdPosition> AdPositions::FromName(const std::string& name) {
  for (const auto& [value, n] : kPositions)
    if (name == n) return value;
  return std::nullopt;
}

void FieldTraits<AdNetwork>::Read(AdNetwork& out, const nlohmann::json& v, FieldResolver& r, const std::string& n) {
  if (v.is_string()) {
    out = AdNetworks::FromName(v.get<std::string>()).value_or(AdNetworks::kUnknownName);
    return;
  }
  // Refuses 2.5 and true alike. An integer is not compared with the known networks, so 99 would be
  // kept as it is and reported later by the content check.
  if (!v.is_number_integer()) throw FieldValueError("expected an ad network: its name (" + AdNetworks::AllNames() + ") or its number");
  int32_t number = 0;
  FieldTraits<int>::Read(number, v, r, n);
  out = static_cast<AdNetwork>(number);
}

nlohmann::json FieldTraits<AdNetwork>::Write(const AdNetwork& n) {
  std::string name = AdNetworks::NameOf(n);
  // A number without a recognised name is written back as a number, so saving does not lose it.
  if (AdNetworks::FromName(name)) return name;
  return static_cast<int32_t>(n);
}

void FieldTraits<AdPosition>::Read(AdPosition& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (v.is_string()) {
    if (auto p = AdPositions::FromName(v.get<std::string>())) {
      out = *p;
      return;
    }
  } else if (const auto n = JsonExactInteger<int>(v); n && *n >= 0 && *n < 7) {
    out = static_cast<AdPosition>(*n);
    return;
  }
  // Reached by an unknown name, a number outside 0 to 6 and any other kind of value; out is then
  // unchanged.
  throw FieldValueError(
      "expected a banner position: Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight or Center");
}

void FieldTraits<AdSequence>::Read(AdSequence& out, const nlohmann::json& v, FieldResolver& r,
                                   const std::string& name) {
  if (!v.is_object()) throw FieldValueError("expected an ad sequence {\"adSequence\": [...], \"failOver\": ..., \"skipFirst\": ...}");
  // Keys left out keep the value out already had. Keys starting with an underscore are skipped,
  // which leaves room for notes in the file.
  for (auto& [key, value] : v.items()) {
    try {
      if (key == "adSequence")
        FieldTraits<Array<AdNetwork>>::Read(out.adSequence, value, r, name + ".adSequence");
      else if (key == "failOver")
        FieldTraits<AdNetwork>::Read(out.failOver, value, r, name + ".failOver");
      else if (key == "skipFirst")
        FieldTraits<bool>::Read(out.skipFirst, value, r, name + ".skipFirst");
      else if (key.empty() || key[0] != '_')
        throw FieldValueError("an ad sequence has no field \"" + key + "\" (adSequence, failOver, skipFirst)");
    } catch (const FieldValueError& e) {
      // A failOver of 2.5 thus reads "failOver: expected an ad network...", which names the member
      // at fault.
      throw FieldValueError(key + ": " + e.what());
    }
  }
}

nlohmann::json FieldTraits<AdSequence>::Write(const AdSequence& s) {
  return {{"adSequence", FieldTraits<Array<AdNetwork>>::Write(s.adSequence)},
          {"failOver", FieldTraits<AdNetwork>::Write(s.failOver)},
          {"skipFirst", s.skipFirst}};
}
