#pragma once
// The vertices of the primitive meshes, built on the CPU once. Sizes match
// the colliders of the same names: a unit box, a sphere of diameter 1, a
// cylinder and a capsule 2 high and 1 across, a cone 1 high and 1 across
// (apex up), a plane of 10 x 10 facing up. All are centred on the origin.
//
// Each triangle winds clockwise seen from outside in our left-handed world;
// the renderer culls with that as the front face. Some meshes have parts
// that take their own material slot: the cylinder's caps and the cone's base
// are part 1.
//
// Round meshes come in two levels of detail: small things (a cup, a knob, a
// toy) are drawn with a quarter of the triangles of large ones, which a
// player cannot tell apart at their size and which a software renderer
// spends most of its vertex work on otherwise.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct MeshPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshPart> parts;
};

enum class MeshDetail { Fine, Coarse };

namespace PrimitiveGeometry {
// Things whose largest side is below this are drawn coarse.
constexpr float kCoarseBelow = 0.6f;  // metres
MeshDetail DetailFor(const Vector3& worldSize);
MeshGeometry Build(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Fine);
// The same, built once and kept.
const MeshGeometry& Get(PrimitiveMesh mesh, MeshDetail detail);
}  // namespace PrimitiveGeometry
