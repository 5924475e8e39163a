#pragma once
// Navigation meshes built ahead of time: each packed mesh under a key worked
// out from everything its build reads (the solid geometry, the walker, the
// build settings), so a mesh is taken only for exactly the geometry it was
// built from, and any other geometry is built as before. The file is JSON:
//
//   { "_about": "...", "meshes": { KEY: { "bytes": N, "check": HASH, "data": BASE64 }, ... } }
//
// A mesh whose length or check does not match its data is left out (and
// named by Read), never loaded.
#include <map>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"

class NavBake {
 public:
  static std::string Key(const NavGeometry& geometry, const NavAgent& agent, const NavBuildSettings& settings = {});

  // Reads a bake file; false with the reason when it cannot be read at all.
  // Meshes that are damaged are left out, each named in `skipped`.
  bool Read(const std::string& path, std::string& error, std::vector<std::string>* skipped = nullptr);
  const std::vector<unsigned char>* Find(const std::string& key) const;
  void Put(const std::string& key, std::vector<unsigned char> packed) { meshes_[key] = std::move(packed); }
  size_t size() const { return meshes_.size(); }
  // The file's text, the same for the same meshes.
  std::string Text(const std::string& about) const;

 private:
  std::map<std::string, std::vector<unsigned char>> meshes_;
};
