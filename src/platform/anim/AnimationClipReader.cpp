// Reads the "clips" section of an asset file. One clip:
//
//   { "name": "DoorOpen", "length": 1.0, "wrap": "once",
//     "curves": [ { "path": "Hinge",
//                   "rotation": [ [0, [0, 0, 0]], [1, [0, 90, 0]] ] },
//                 { "path": "",
//                   "position": [ [0, [0, 0, 0]], [0.5, [0, 0.2, 0]] ] } ] }
//
// A key is [TIME, [X, Y, Z]] with TIME in seconds within 0..length, keys in
// increasing time. "path" names a child below the animated object ("Door/Hinge"),
// "" the object itself. Rotation keys are Euler degrees and move angle by angle,
// so a key of 180 after 0 turns half way round through 90. "wrap" is once
// (default: stops at the end), loop or clamp (holds the last pose, still playing).
// Clips that an animator controller names as the pose of a state may also
// give a curve a "pivot" [X, Y, Z] and a part to "follow" (PosePlayer.h).
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/content/DescriptionChecks.h"
#include "platform/anim/AnimationClip.h"
#include "platform/content/AssetKinds.h"
#include "platform/core/FieldTraits.h"

namespace {
using nlohmann::json;

using DescriptionChecks::OnlyKeys;

std::vector<VectorKey> ReadKeys(const json& j, float length, const std::string& what) {
  if (!j.is_array() || j.empty()) throw FieldValueError(what + ": expected an array of [TIME, [X, Y, Z]] keys");
  std::vector<VectorKey> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& k = j[i];
    const std::string where = what + " key " + std::to_string(i);
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_array() || k[1].size() != 3 ||
        !k[1][0].is_number() || !k[1][1].is_number() || !k[1][2].is_number())
      throw FieldValueError(where + ": expected [TIME, [X, Y, Z]]");
    VectorKey key;
    key.time = JsonFloat(k[0]);
    key.value = {JsonFloat(k[1][0]), JsonFloat(k[1][1]), JsonFloat(k[1][2])};
    if (key.time < 0 || key.time > length) throw FieldValueError(where + ": time outside 0.." + std::to_string(length));
    if (!keys.empty() && key.time <= keys.back().time)
      throw FieldValueError(where + ": keys must be in increasing time");
    keys.push_back(key);
  }
  return keys;
}

void ReadClip(const json& j) {
  if (!j.is_object()) throw FieldValueError("a clip must be an object");
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    throw FieldValueError("clip: \"name\" must be a non-empty string");
  auto clip = std::make_unique<AnimationClip>();
  clip->name = j["name"].get<std::string>();
  const std::string what = "clip '" + clip->name + "'";
  OnlyKeys(j, {"name", "length", "wrap", "curves"}, what);
  if (j.contains("length")) {
    if (!j["length"].is_number() || JsonFloat(j["length"]) <= 0)
      throw FieldValueError(what + ": \"length\" must be a number above 0");
    clip->length = JsonFloat(j["length"]);
  }
  if (j.contains("wrap")) {
    std::string w = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
    if (w == "once") clip->wrap = ClipWrap::Once;
    else if (w == "loop") clip->wrap = ClipWrap::Loop;
    else if (w == "clamp") clip->wrap = ClipWrap::Clamp;
    else throw FieldValueError(what + ": \"wrap\" must be once, loop or clamp");
  }
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) throw FieldValueError(what + ": \"curves\" must be an array");
    for (size_t i = 0; i < j["curves"].size(); ++i) {
      const json& cj = j["curves"][i];
      const std::string where = what + " curves[" + std::to_string(i) + "]";
      if (!cj.is_object()) throw FieldValueError(where + ": expected an object");
      OnlyKeys(cj, {"path", "position", "rotation", "pivot", "follow"}, where);
      ClipCurve curve;
      if (cj.contains("path")) {
        if (!cj["path"].is_string()) throw FieldValueError(where + ": \"path\" must be a string");
        curve.path = cj["path"].get<std::string>();
      }
      if (cj.contains("position")) curve.position = ReadKeys(cj["position"], clip->length, where + " position");
      if (cj.contains("rotation")) curve.rotation = ReadKeys(cj["rotation"], clip->length, where + " rotation");
      if (cj.contains("pivot")) {
        const json& pv = cj["pivot"];
        if (!pv.is_array() || pv.size() != 3 || !pv[0].is_number() || !pv[1].is_number() || !pv[2].is_number())
          throw FieldValueError(where + ": \"pivot\" must be [X, Y, Z]");
        curve.pivot = {JsonFloat(pv[0]), JsonFloat(pv[1]), JsonFloat(pv[2])};
      }
      if (cj.contains("follow")) {
        if (!cj["follow"].is_string() || cj["follow"].get<std::string>().empty())
          throw FieldValueError(where + ": \"follow\" must name a part");
        curve.follow = cj["follow"].get<std::string>();
      }
      if (curve.position.empty() && curve.rotation.empty() && curve.follow.empty())
        throw FieldValueError(where + ": needs \"position\" or \"rotation\" keys, or a part to \"follow\"");
      clip->curves.push_back(std::move(curve));
    }
  }
  Assets::Add(std::move(clip));
}
}  // namespace

void RegisterAnimationClipReader() {
  AssetKinds::Register("clips", ReadClip);
}
