/*
 * Builds a walkable mesh with Recast, holds it as a single Detour tile and answers nearest-point
 * and path queries on it. Build turns triangles into a height field, regions, outlines and
 * polygons, then packs them; Load takes such a pack and skips all that. Both end in Impl::Start,
 * which keeps a copy of the bytes and opens the query. Both also reset first, so a failure leaves
 * no mesh, and queries then return nothing.
 */
#include "platform/nav/NavMesh.h"

// Builds without the navigation library take NavMeshAbsent.cpp instead.
#ifndef BH_NO_NAVIGATION

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/nav/NavLimits.h"

namespace {
// Sizes the stack arrays in FindPath. A route through more polygons than this comes back cut short
// and is reported as no path.
constexpr int kMaxPathPolys = 1024;
// Limits how far one search can spread; a search that runs out of nodes gives only a partial
// corridor, which FindPath rejects.
constexpr int kMaxQueryNodes = 4096;
// A walker taller or wider than this is a mistake in the content.
constexpr float kMaxAgentSize = 10.0f;

// Owns the intermediate results of one build, so each early return in Build frees whatever was
// allocated by then. The free functions accept null.
struct RecastScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Both the nearest-polygon and the path search use this filter, so a point that snaps to the mesh
// is judged by the same rules as the route. It passes only polygons with at least one flag set.
const dtQueryFilter& WalkFilter() {
  static const dtQueryFilter filter;  // every area, every flag
  return filter;
}
}  // namespace

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  float agentHeight = 1.8f;
  int polygons = 0;
  std::vector<unsigned char> packed;  // as dtCreateNavMeshData gave it, before the mesh linked it

  ~Impl() { Reset(); }
  // The query refers to the mesh, so it goes first. The agent height is left alone; Build and Load
  // set it right after the reset.
  void Reset() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
    packed.clear();
  }

  // Takes the packed tile (dtAlloc'd, freed with the mesh) and starts queries on it.
  bool Start(unsigned char* data, int dataSize, std::string& error) {
    // The copy has to be taken before init, which writes links into the block and takes it over.
    packed.assign(data, data + dataSize);
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
      // The mesh owns the block only once init has succeeded, so it is freed by hand here. If the
      // query fails below, Reset frees the mesh and the tile with it.
      dtFree(data);
      Reset();
      error = "could not load the navigation mesh";
      return false;
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kMaxQueryNodes))) {
      Reset();
      error = "could not start path queries";
      return false;
    }
    // The mesh has one tile, at index 0. The cast selects the public const overload of getTile.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
    polygons = tile && tile->header ? tile->header->polyCount : 0;
    return true;
  }

  // Searches a box reaching `reach` to each side and twice the agent's height up and down: 3.6 m
  // either way for a 1.8 m walker. The search can succeed without finding a polygon, so the
  // reference is tested as well; 0 means none, and `onMesh` is then untouched. The query must
  // exist.
  dtPolyRef Nearest(const Vector3& p, float reach, Vector3& onMesh) const {
    const float centre[3] = {p.x, p.y, p.z};
    const float extents[3] = {reach, agentHeight * 2, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &WalkFilter(), &ref, nearest)) || !ref) return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the pointer needs the complete Impl.
NavMesh::~NavMesh() = default;

// The query is created last in Start, so having one means the mesh is ready too.
bool NavMesh::Built() const { return impl_->query != nullptr; }
int NavMesh::PolygonCount() const { return impl_->polygons; }

bool NavMesh::Build(const NavGeometry& geometry, const NavAgent& agent, std::string& error,
                    const NavBuildSettings& settings) {
  impl_->Reset();
  impl_->agentHeight = agent.height;
  // Non-finite values must be stopped here, as the sizes are converted to int cell counts below.
  // The slope is tested only for being finite.
  const bool agentFits = std::isfinite(agent.radius) && std::isfinite(agent.height) && std::isfinite(agent.stepHeight) &&
                         std::isfinite(agent.maxSlope) && agent.radius >= 0 && agent.radius <= kMaxAgentSize &&
                         agent.height > 0 && agent.height <= kMaxAgentSize && agent.stepHeight >= 0 &&
                         agent.stepHeight <= agent.height;
  if (!agentFits) {
    error = "the walker's capsule (radius " + std::to_string(agent.radius) + " m, height " +
            std::to_string(agent.height) + " m, step " + std::to_string(agent.stepHeight) +
            " m) is no body that can walk: it needs a height above 0, a radius and step of at least 0, and at most " +
            std::to_string(static_cast<int>(kMaxAgentSize)) + " m each";
    return false;
  }
  if (geometry.Empty()) {
    error = "no solid geometry to walk on";
    return false;
  }
  // Bounded before Recast is asked: its grid sizes are ints, and a huge
  // solid would overflow them or ask for more memory than there is.
  if (auto refusal = CheckNavLimits(geometry, settings.cellSize, settings.cellHeight)) {
    error = refusal->Text();
    return false;
  }
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = static_cast<int>(geometry.TriangleCount());

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = agent.maxSlope;
  // Rounding goes against the walker: height and radius up, step down. At 0.2 m cell height, 1.75
  // m becomes 9 cells and a 0.35 m step becomes 1; at 0.25 m cell size, a 0.3 m radius becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(agent.height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(agent.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(agent.radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are in cells, so their real size follows the cell size: at 0.25 m, 64 cells are 4
  // square metres and 400 are 25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  // The height computed here is the number of cells along z, not a vertical size.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastScratch s;
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  s.solid = rcAllocHeightfield();
  if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not allocate the height field";
    return false;
  }
  // A triangle is walkable when its normal points up steeply enough, so winding matters: a floor
  // wound the other way faces down and stays at area 0.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                            triangleCount, *s.solid, cfg.walkableClimb)) {
    error = "could not rasterise the geometry";
    return false;
  }
  // The order counts: this filter can make a low obstacle walkable again, so it runs before the
  // two that take away ledges and places without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

  s.compact = rcAllocCompactHeightfield();
  // Each step reads what the one before wrote, and the chain stops at the first failure. Erosion
  // pulls the area back by the walker's radius, so paths can treat the walker as a point; the
  // distance field must exist before regions are built.
  if (!s.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact) || !rcBuildDistanceField(&ctx, *s.compact) ||
      !rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build the walkable regions";
    return false;
  }
  s.contours = rcAllocContourSet();
  if (!s.contours ||
      !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours)) {
    error = "could not trace the walkable outlines";
    return false;
  }
  s.polys = rcAllocPolyMesh();
  s.detail = rcAllocPolyMeshDetail();
  if (!s.polys || !s.detail || !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *s.detail)) {
    error = "could not build the walkable polygons";
    return false;
  }
  // The steps above can all succeed with no polygons, for example when erosion removes every
  // narrow surface.
  if (s.polys->npolys == 0) {
    error = "nothing is walkable for an agent of this size";
    return false;
  }
  // Without a flag the default filter would reject the polygons, and no query would find anything.
  for (int i = 0; i < s.polys->npolys; ++i) s.polys->flags[i] = 1;

  dtNavMeshCreateParams params;
  // Zeroing leaves the optional inputs, such as off-mesh connections, empty, and the tile at
  // position 0.
  std::memset(&params, 0, sizeof(params));
  params.verts = s.polys->verts;
  params.vertCount = s.polys->nverts;
  params.polys = s.polys->polys;
  params.polyAreas = s.polys->areas;
  params.polyFlags = s.polys->flags;
  params.polyCount = s.polys->npolys;
  params.nvp = s.polys->nvp;
  params.detailMeshes = s.detail->meshes;
  params.detailVerts = s.detail->verts;
  params.detailVertsCount = s.detail->nverts;
  params.detailTris = s.detail->tris;
  params.detailTriCount = s.detail->ntris;
  // These are in metres, unlike the cell counts of the same names in the config.
  params.walkableHeight = agent.height;
  params.walkableRadius = agent.radius;
  params.walkableClimb = agent.stepHeight;
  rcVcopy(params.bmin, s.polys->bmin);
  rcVcopy(params.bmax, s.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "could not pack the navigation mesh (too many polygons?)";
    return false;
  }
  // Start takes over the block, which holds its own copy of the polygon data, so the scratch
  // results can go when this returns.
  return impl_->Start(data, dataSize, error);
}

// Empty until a Build or Load succeeds; the next one changes the vector behind this reference.
const std::vector<unsigned char>& NavMesh::Packed() const { return impl_->packed; }

// The height sets only the vertical reach of later searches. `packed` must not be this object's
// own Packed(), which the reset empties.
bool NavMesh::Load(const std::vector<unsigned char>& packed, float agentHeight, std::string& error) {
  impl_->Reset();
  impl_->agentHeight = agentHeight;
  // The library trusts a tile's counts; a pack is only taken whole, with its
  // header's sizes adding up to its length (what dtCreateNavMeshData wrote).
  if (packed.size() < sizeof(dtMeshHeader)) {
    error = "a packed navigation mesh too short for its header";
    return false;
  }
  dtMeshHeader h;
  // Copied into a local header because a byte vector makes no promise to hold an aligned
  // dtMeshHeader.
  std::memcpy(&h, packed.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    error = "no packed navigation mesh of this library's version";
    return false;
  }
  // Rounds up to a multiple of 4, as the tile's sections are laid out: 5 becomes 8, and 8 stays 8.
  auto align = [](size_t n) { return (n + 3) & ~size_t{3}; };
  const size_t expected = align(sizeof(dtMeshHeader)) + align(sizeof(float) * 3 * size_t(h.vertCount)) +
                          align(sizeof(dtPoly) * size_t(h.polyCount)) + align(sizeof(dtLink) * size_t(h.maxLinkCount)) +
                          align(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                          align(sizeof(float) * 3 * size_t(h.detailVertCount)) +
                          align(sizeof(unsigned char) * 4 * size_t(h.detailTriCount)) +
                          align(sizeof(dtBVNode) * size_t(h.bvNodeCount)) +
                          align(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount));
  // Negative counts wrap to huge sizes in the sum above, but they are refused here whatever the
  // sum came to. A mesh without polygons is refused as well.
  if (h.vertCount < 0 || h.polyCount <= 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
      h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0 || expected != packed.size()) {
    error = "a packed navigation mesh whose parts do not add up to its length";
    return false;
  }
  // The mesh will release the block with dtFree, so it must come from dtAlloc; the caller's vector
  // stays its own.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(packed.size()), DT_ALLOC_PERM));
  if (!data) {
    error = "no memory for the navigation mesh";
    return false;
  }
  std::memcpy(data, packed.data(), packed.size());
  return impl_->Start(data, static_cast<int>(packed.size()), error);
}

std::optional<Vector3> NavMesh::NearestPoint(const Vector3& p, float reach) const {
  if (!Built()) return std::nullopt;
  Vector3 onMesh{0, 0, 0};
  if (!impl_->Nearest(p, reach, onMesh)) return std::nullopt;
  return onMesh;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it tight into
// corner points. The path therefore starts and ends at the snapped points, not at `from` and `to`.
// An empty result covers every failure: no mesh, an end out of reach, or no complete route.
std::vector<Vector3> NavMesh::FindPath(const Vector3& from, const Vector3& to, float reach) const {
  if (!Built()) return {};
  Vector3 start{0, 0, 0}, end{0, 0, 0};
  const dtPolyRef startRef = impl_->Nearest(from, reach, start);
  const dtPolyRef endRef = impl_->Nearest(to, reach, end);
  if (!startRef || !endRef) return {};

  dtPolyRef corridor[kMaxPathPolys];
  int corridorLength = 0;
  const float a[3] = {start.x, start.y, start.z};
  const float b[3] = {end.x, end.y, end.z};
  const dtStatus status =
      impl_->query->findPath(startRef, endRef, a, b, &WalkFilter(), corridor, &corridorLength, kMaxPathPolys);
  // A partial corridor stops short of the goal: it is not reachable.
  if (dtStatusFailed(status) || corridorLength == 0 || corridor[corridorLength - 1] != endRef) return {};

  float corners[kMaxPathPolys * 3];
  unsigned char flags[kMaxPathPolys];
  dtPolyRef refs[kMaxPathPolys];
  int cornerCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(a, b, corridor, corridorLength, corners, flags, refs,
                                                    &cornerCount, kMaxPathPolys)) ||
      cornerCount == 0)
    return {};
  std::vector<Vector3> path;
  path.reserve(static_cast<size_t>(cornerCount));
  // The corners come as a flat x, y, z array, so point i starts at 3 * i.
  for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  return path;
}

bool NavMesh::Available() { return true; }

#endif  // BH_NO_NAVIGATION
