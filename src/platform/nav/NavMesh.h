#pragma once
// A navigation mesh: the floor a walker of a given size can reach, built
// from solid geometry, with path queries on it. It knows nothing of the game:
// the unattended player and the content check ask it where one can walk.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

struct NavAgent {
  float radius = 0.3f;     // of the walker's capsule
  float height = 1.8f;     // head room she needs
  float stepHeight = 0.3f; // the highest step she climbs
  float maxSlope = 45.0f;  // degrees; steeper ground is a wall
};

struct NavBuildSettings {
  float cellSize = 0.1f;    // horizontal resolution, metres
  float cellHeight = 0.05f; // vertical resolution, metres
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds the mesh; false with the reason in `error` when nothing walkable
  // came of it or the libraries refused.
  bool Build(const NavGeometry& geometry, const NavAgent& agent, std::string& error,
             const NavBuildSettings& settings = {});
  bool Built() const;
  // The mesh packed as it was built, and a mesh made from such a pack: the
  // same polygons and the same paths as the build that packed it, without
  // building. Load is false, with the reason, for what is no such pack.
  const std::vector<unsigned char>& Packed() const;
  bool Load(const std::vector<unsigned char>& packed, float agentHeight, std::string& error);
  // False in a build without the navigation library (the web build): Build
  // then always fails, saying so.
  static bool Available();
  int PolygonCount() const;

  // The closest point on the mesh within `reach` (metres, each way
  // horizontally; twice the agent's height vertically), if any.
  std::optional<Vector3> NearestPoint(const Vector3& p, float reach = 1.0f) const;
  // The corners of a walk from `from` to `to` (both snapped onto the mesh),
  // starting at `from` and ending at `to`; empty when `to` cannot be reached.
  std::vector<Vector3> FindPath(const Vector3& from, const Vector3& to, float reach = 1.0f) const;
  bool Connected(const Vector3& from, const Vector3& to, float reach = 1.0f) const {
    return !FindPath(from, to, reach).empty();
  }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
