// The navigation mesh of a build without Recast and Detour (the web build:
// Debian's sources of the library cannot be fetched there). Nothing is
// walkable; Build says why, so the unattended player and the content check's
// walk report it instead of walking.
#include "platform/nav/NavMesh.h"

#ifdef BH_NO_NAVIGATION

struct NavMesh::Impl {};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::Available() { return false; }
bool NavMesh::Built() const { return false; }
int NavMesh::PolygonCount() const { return 0; }

bool NavMesh::Build(const NavGeometry&, const NavAgent&, std::string& error, const NavBuildSettings&) {
  error = "this build has no navigation library";
  return false;
}

const std::vector<unsigned char>& NavMesh::Packed() const {
  static const std::vector<unsigned char> none;
  return none;
}

bool NavMesh::Load(const std::vector<unsigned char>&, float, std::string& error) {
  error = "this build has no navigation library";
  return false;
}

std::optional<Vector3> NavMesh::NearestPoint(const Vector3&, float) const { return std::nullopt; }
std::vector<Vector3> NavMesh::FindPath(const Vector3&, const Vector3&, float) const { return {}; }

#endif  // BH_NO_NAVIGATION
