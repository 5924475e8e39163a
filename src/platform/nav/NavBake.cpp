/*
 * Turns the inputs of a mesh build into a key and keeps packed meshes as checked Base64 inside
 * JSON. Key and the per-mesh check share one running hash. Read fills the map from a file, Find
 * looks a mesh up by its key, and Text writes the map in the form Read accepts. A key that is not
 * found is an ordinary answer: that mesh has to be built.
 */
#include "platform/nav/NavBake.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// Bumped when what a build makes of the same geometry changes (its settings
// inside NavMesh::Build): older meshes are then simply not found.
constexpr const char* kKeyVersion = "nav-1";

// The state carries over between calls, so two blocks added in turn hash the same as the two
// joined. Changing either constant changes the keys and checks, and stored meshes would no longer
// match.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  std::string Hex() const {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
};

std::string Check(const std::vector<unsigned char>& data) {
  Fnv f;
  f.Add(data.data(), data.size());
  return f.Hex();
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(const std::vector<unsigned char>& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    // Three bytes make four 6-bit digits; missing bytes count as 0 and show as '='. The single
    // byte 0x4D gives n = 0x4D0000, digits 19 and 16, so "TQ==".
    const uint32_t n = (uint32_t{in[i]} << 16) | (i + 1 < in.size() ? uint32_t{in[i + 1]} << 8 : 0) |
                       (i + 2 < in.size() ? uint32_t{in[i + 2]} : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Padding is accepted only as the last one or two characters of the last group, with nothing after
// it. An empty string decodes to no bytes and succeeds; after a failure `out` may hold the groups
// decoded so far.
bool Decode(const std::string& in, std::vector<unsigned char>& out) {
  out.clear();
  if (in.size() % 4 != 0) return false;
  auto value = [](char c) -> int {
    const char* at = std::strchr(kAlphabet, c);
    // strchr also finds the terminating zero of the alphabet, so a zero character has to be ruled
    // out separately.
    return c && at ? static_cast<int>(at - kAlphabet) : -1;
  };
  for (size_t i = 0; i < in.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = in[i + static_cast<size_t>(k)];
      if (c == '=' && i + 4 == in.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else if (pad > 0 || (v[k] = value(c)) < 0) {
        return false;
      }
    }
    const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out.push_back(static_cast<unsigned char>(n >> 16));
    if (pad < 2) out.push_back(static_cast<unsigned char>(n >> 8));
    if (pad < 1) out.push_back(static_cast<unsigned char>(n));
  }
  return true;
}
}  // namespace

std::string NavBake::Key(const NavGeometry& geometry, const NavAgent& agent, const NavBuildSettings& settings) {
  Fnv f;
  f.Add(kKeyVersion, std::strlen(kKeyVersion));
  // Hashing the counts first keeps the boundary between the two arrays part of the key. The pieces
  // are not hashed: renaming a source keeps its mesh.
  const uint64_t counts[2] = {geometry.vertices.size(), geometry.triangles.size()};
  f.Add(counts, sizeof counts);
  f.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
  f.Add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  const float walker[6] = {agent.radius, agent.height, agent.stepHeight, agent.maxSlope, settings.cellSize,
                           settings.cellHeight};
  f.Add(walker, sizeof walker);
  return f.Hex();
}

bool NavBake::Read(const std::string& path, std::string& error, std::vector<std::string>* skipped) {
  meshes_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("meshes") || !doc["meshes"].is_object()) {
    error = path + ": expected a JSON object with \"meshes\"";
    return false;
  }
  for (const auto& [key, m] : doc["meshes"].items()) {
    std::vector<unsigned char> data;
    // The order matters: each type is tested before its get, which would throw on another type,
    // and the data is decoded before its length and hash are compared.
    const bool whole = m.is_object() && m.contains("data") && m["data"].is_string() && m.contains("bytes") &&
                       m["bytes"].is_number_unsigned() && m.contains("check") && m["check"].is_string() &&
                       Decode(m["data"].get<std::string>(), data) && data.size() == m["bytes"].get<size_t>() &&
                       Check(data) == m["check"].get<std::string>();
    if (!whole) {
      if (skipped) skipped->push_back(path + ": /meshes/" + key + ": a damaged mesh, left out");
      continue;
    }
    meshes_[key] = std::move(data);
  }
  return true;
}

// The pointer refers into the map: a later Read invalidates it, and a Put under the same key
// replaces what it points to.
const std::vector<unsigned char>* NavBake::Find(const std::string& key) const {
  auto it = meshes_.find(key);
  return it == meshes_.end() ? nullptr : &it->second;
}

std::string NavBake::Text(const std::string& about) const {
  nlohmann::json doc;
  doc["_about"] = about;
  doc["meshes"] = nlohmann::json::object();
  for (const auto& [key, data] : meshes_)
    doc["meshes"][key] = {{"bytes", data.size()}, {"check", Check(data)}, {"data", Encode(data)}};
  return doc.dump(1) + "\n";
}
